#include "platform/nav/NavWorld.h"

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
    crowd_.step(Time::deltaTime());
}

bool NavWorld::bake(const NavBuildInput& input, const NavBakeSettings& settings)
{
    NavBakeResult result = NavMesh::bake(input, settings);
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
    crowd_.setMesh(nullptr);
    mesh_ = std::move(mesh);
    crowd_.setMesh(mesh_.get());
}

} // namespace tf
