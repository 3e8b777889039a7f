#pragma once

#include <memory>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMesh.h"

namespace tf {

struct NavBuildInput;
class Scene;

// The engine's navigation: the level's NavMesh and the crowd of agents walking it, stepped
// after every update() on game time (nothing moves while the game is paused). A mesh belongs
// to the scene active when it was baked or installed: once another scene is active it is freed
// and agents stand still until that scene bakes its own. Reach it with
// Engine::current().system<NavWorld>().
class NavWorld final : public EngineSystem {
public:
    NavWorld() = default;
    ~NavWorld() override;
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    int order() const override { return 200; }
    FramePhase phase() const override { return FramePhase::Navigation; }
    void afterUpdate() override;

    // Bakes the level's mesh and lets agents walk it. On failure writes one engine log line
    // saying why, drops the current mesh (agents stand still) and returns false.
    bool bake(const NavBuildInput& input, const NavBakeSettings& settings = {});
    // Lets agents walk the mesh of a bake made elsewhere (NavMeshLibrary), or on failure logs
    // and drops as bake() does.
    bool install(NavBakeResult result);
    // Bakes from the scene's static colliders (see gatherStaticColliders).
    bool bakeScene(const Scene& scene, const NavBakeSettings& settings = {});
    // Installs a mesh baked elsewhere; nullptr removes it.
    void setMesh(std::unique_ptr<NavMesh> mesh);
    // The mesh of the active scene, if it has one.
    const NavMesh* mesh() const { return meshIsStale() ? nullptr : mesh_.get(); }
    const std::string& lastBakeError() const { return lastBakeError_; }

    // Frees the mesh of a scene that has been unloaded first.
    NavCrowd& crowd();
    const NavCrowd& crowd() const { return crowd_; }

private:
    bool meshIsStale() const;

    // Declared after mesh_ so the crowd, which points into the mesh, goes first.
    std::unique_ptr<NavMesh> mesh_;
    NavCrowd crowd_;
    std::string lastBakeError_;
    // Only compared, never followed: the scene may be gone.
    const Scene* meshScene_ = nullptr;
};

} // namespace tf
