#include "app/AppScenes.h"

#include "app/AppOptions.h"
#include "app/DemoScene.h"
#include "app/KitDemo.h"
#include "platform/core/Engine.h"

namespace tf {

namespace {
constexpr int kitDemoIndex = 90;
}

void registerAppScenes(Engine& engine, const AppOptions& options)
{
    // Scene 0 is the renderer's demo until the game's scenes are registered here.
    engine.registerScene(0, "Demo", buildDemoScene);
    if (options.demo == "kits") {
        engine.registerScene(kitDemoIndex, "KitDemo", buildKitDemoScene);
    }
}

int firstSceneIndex(const AppOptions& options)
{
    return options.demo == "kits" ? kitDemoIndex : 0;
}

} // namespace tf
