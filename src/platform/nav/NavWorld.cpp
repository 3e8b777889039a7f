/*
 * Keeps one navigation mesh and its crowd in step with the active scene. Bakes end in install,
 * which records a failure or passes the mesh to setMesh, where the swap happens. A stale mesh is
 * dropped lazily, by the non-const crowd() that afterUpdate also goes through.
 */
#include "platform/nav/NavWorld.h"

#include "platform/core/Engine.h"
#include "platform/core/EngineLog.h"
#include "platform/core/Time.h"
#include "platform/nav/NavBuildInput.h"
#include "platform/nav/NavSceneGeometry.h"

namespace tf {

NavWorld::~NavWorld()
{
    crowd_.setMesh(nullptr);
}

void NavWorld::afterUpdate()
{
    crowd().step(Time::deltaTime());
}

bool NavWorld::meshIsStale() const
{
    return mesh_ && Engine::exists() && &Engine::current().activeScene() != meshScene_;
}

NavCrowd& NavWorld::crowd()
{
    // Checked on every use, so agents built into the next scene never join the old mesh.
    if (meshIsStale()) {
        setMesh(nullptr);
    }
    return crowd_;
}

bool NavWorld::bake(const NavBuildInput& input, const NavBakeSettings& settings)
{
    return install(NavMesh::bake(input, settings));
}

bool NavWorld::install(NavBakeResult result)
{
    if (!result) {
        lastBakeError_ = result.error;
        EngineLog::write("[nav] " + result.error);
        setMesh(nullptr);
        return false;
    }
    lastBakeError_.clear();
    setMesh(std::move(result.mesh));
    return true;
}

bool NavWorld::bakeScene(const Scene& scene, const NavBakeSettings& settings)
{
    return bake(gatherStaticColliders(scene), settings);
}

void NavWorld::setMesh(std::unique_ptr<NavMesh> mesh)
{
    // The crowd points into the old mesh, so it is detached before the assignment frees that mesh,
    // and attached again once the new one is in place.
    crowd_.setMesh(nullptr);
    mesh_ = std::move(mesh);
    meshScene_ = mesh_ && Engine::exists() ? &Engine::current().activeScene() : nullptr;
    crowd_.setMesh(mesh_.get());
}

} // namespace tf
