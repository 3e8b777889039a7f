#include "game/level/LevelNavMesh.h"

#include "game/data/GameData.h"
#include "game/enemies/waterlevelfailed.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshLibrary.h"
#include "platform/nav/NavSceneGeometry.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/BoxCollider.h"

namespace game {

namespace {

// An enemy tank's footprint and height; its agents' radius is the same.
constexpr float kTankRadius = 2.6f;
constexpr float kTankHeight = 3.0f;
// The tracks take ramps but not a kerb.
constexpr float kMaxClimb = 0.15f;

tf::NavBakeSettings makeSettings()
{
    tf::NavBakeSettings settings;
    settings.cellSize = 0.8f;
    settings.cellHeight = 0.1f;
    settings.agentRadius = kTankRadius;
    settings.agentHeight = kTankHeight;
    settings.agentMaxClimb = kMaxClimb;
    return settings;
}

} // namespace

tf::NavBuildInput levelNavInput(const tf::Scene& scene)
{
    tf::NavBuildInput input = tf::gatherStaticColliders(scene);
    // Water is a trigger the bake would not see: it stands in as a solid block.
    for (const waterlevelfailed* water : tf::findObjectsOfType<waterlevelfailed>()) {
        if (const tf::Ref<tf::BoxCollider> volume = water->getComponent<tf::BoxCollider>()) {
            const tf::Bounds b = volume->worldBounds();
            input.addBox(water->gameObject().name(), b.center(), b.size());
        }
    }
    return input;
}

const tf::NavBakeSettings& levelNavSettings()
{
    static const tf::NavBakeSettings settings = makeSettings();
    return settings;
}

std::filesystem::path shippedNavMeshDir()
{
    return defaultAssetsDir() / "nav";
}

bool bakeLevelNavMesh(const tf::Scene& scene)
{
    return tf::Engine::current().system<tf::NavWorld>().install(
        tf::NavMeshLibrary::bake(shippedNavMeshDir(), levelNavInput(scene), levelNavSettings()));
}

} // namespace game
