#include "app/AppScenes.h"

#include "app/AppOptions.h"
#include "platform/core/Engine.h"

namespace tf {

void registerAppScenes(Engine& engine, const AppOptions& /*options*/)
{
    // Scene 0 is an empty world until the game's scenes are registered here.
    engine.registerScene(0, "Empty", [](Scene&) {});
}

int firstSceneIndex(const AppOptions& /*options*/)
{
    return 0;
}

} // namespace tf
