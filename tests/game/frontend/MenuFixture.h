#pragma once

#include <string>

#include "game/data/GameData.h"
#include "game/data/MenuData.h"
#include "game/frontend/MainManager.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/MenuScene.h"
#include "game/state/GameState.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/store/Prefs.h"
#include "support/EngineFixture.h"
#include "tools/autopilot/AutopilotControls.h"

namespace game::test {

// A fresh engine and in-memory store with the shipped menu and battle scenes registered.
// open() loads the menu and runs it past its second stage.
class MenuFixture : public tf::test::EngineFixture {
protected:
    MenuFixture()
    {
        tf::Prefs::installInMemory();
        tf::Application::reset();
        tf::Application::setLaunchURLs(false);
        engine->registerScene(kMenuSceneIndex, kMenuSceneName, [](tf::Scene& scene) {
            buildMenuScene(scene, *battleData(), *menuData());
        });
        engine->registerScene(kGamePlaySceneIndex, kGamePlaySceneName,
                              [](tf::Scene& scene) { buildGamePlayScene(scene, *battleData()); });
    }
    ~MenuFixture() override
    {
        tf::Application::reset();
        tf::Application::setLaunchURLs(true);
    }

    // A visit today already happened, so no daily gift covers the menu.
    static void visitedToday() { GameState::setPlayDate(PlayDate::now()); }

    MainManager& open()
    {
        engine->loadScene(kMenuSceneIndex);
        run(0.3f);
        return *MainManager::instance;
    }

    // Touches the button named name as a finger would; false when none could be touched.
    static bool tap(const std::string& name) { return tools::AutopilotControls::tap(name); }

    // An object by name, inactive ones too.
    static tf::GameObject* findAny(const std::string& name)
    {
        return tf::test::findAnyObject(name);
    }

    static bool shown(const std::string& name)
    {
        const tf::GameObject* o = findAny(name);
        return o && o->activeInHierarchy();
    }
};

} // namespace game::test
