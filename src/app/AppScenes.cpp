#include "app/AppScenes.h"

#include "app/AppOptions.h"
#include "app/DemoScene.h"
#include "platform/core/Engine.h"

namespace tf {

void registerAppScenes(Engine& engine, const AppOptions& /*options*/)
{
    // Scene 0 is the renderer's demo until the game's scenes are registered here.
    engine.registerScene(0, "Demo", buildDemoScene);
}

int firstSceneIndex(const AppOptions& /*options*/)
{
    return 0;
}

} // namespace tf
