#include "app/AppScenes.h"

#include "app/AppOptions.h"
#include "app/DemoScene.h"
#include "app/KitDemo.h"
#include "game/frontend/MenuScene.h"
#include "game/scenes/GamePlayScene.h"
#include "platform/core/Engine.h"

namespace tf {

namespace {
constexpr int kitDemoIndex = 90;
}

void registerAppScenes(Engine& engine, const AppOptions& options)
{
    // Scene 0 is the renderer's demo until the splash screen exists; the game starts at the menu.
    engine.registerScene(0, "Demo", buildDemoScene);
    game::registerMenuScene(engine);
    if (options.demo == "kits") {
        engine.registerScene(kitDemoIndex, "KitDemo", buildKitDemoScene);
    }
    game::registerGamePlayScene(engine);
}

int firstSceneIndex(const AppOptions& options)
{
    if (options.demo == "kits") {
        return kitDemoIndex;
    }
    if (options.demo == "scene") {
        return 0;
    }
    // --level has written "OpenedLevel": open the battle directly.
    return options.level ? game::kGamePlaySceneIndex : game::kMenuSceneIndex;
}

} // namespace tf
