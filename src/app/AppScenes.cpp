/*
 * Fills the engine's scene table and picks the entry to open first. A demo scene is registered
 * only when --demo names it, and firstSceneIndex tests the same strings, so the two functions must
 * change together.
 */
#include "app/AppScenes.h"

#include "app/AppOptions.h"
#include "app/DemoScene.h"
#include "app/KitDemo.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/SplashScene.h"
#include "platform/core/Engine.h"

namespace tf {

namespace {
constexpr int demoIndex = 91;
constexpr int kitDemoIndex = 90;
} // namespace

void registerAppScenes(Engine& engine, const AppOptions& options)
{
    game::registerSplashScene(engine);
    game::registerMenuScene(engine);
    game::registerGamePlayScene(engine);
    if (options.demo == "scene") {
        engine.registerScene(demoIndex, "Demo", buildDemoScene);
    }
    if (options.demo == "kits") {
        engine.registerScene(kitDemoIndex, "KitDemo", buildKitDemoScene);
    }
}

int firstSceneIndex(const AppOptions& options)
{
    // A demo name is tested before --level, so with both given the demo's index is returned.
    if (options.demo == "kits") {
        return kitDemoIndex;
    }
    if (options.demo == "scene") {
        return demoIndex;
    }
    // --level has written "OpenedLevel": open the battle directly; otherwise the splash.
    return options.level ? game::kGamePlaySceneIndex : game::kSplashSceneIndex;
}

} // namespace tf
