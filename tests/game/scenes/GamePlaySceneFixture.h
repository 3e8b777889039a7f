#pragma once

#include <string>

#include "game/data/GameData.h"
#include "game/level/Level_Manger.h"
#include "game/scenes/GamePlayScene.h"
#include "platform/core/Engine.h"
#include "platform/services/AnalyticsService.h"
#include "platform/store/Prefs.h"
#include "support/EngineFixture.h"

namespace game::test {

// A fresh engine and in-memory store; open() builds the shipped battle scene for a level.
class GamePlaySceneFixture : public tf::test::EngineFixture {
protected:
    GamePlaySceneFixture()
    {
        tf::Prefs::installInMemory();
        tf::AnalyticsService::reset();
        engine->registerScene(kGamePlaySceneIndex, kGamePlaySceneName,
                              [](tf::Scene& scene) { buildGamePlayScene(scene, *battleData()); });
    }

    // Stores the level and tank, loads the scene and runs its first frame (the level start).
    Level_Manger& open(int level, int tank = 0)
    {
        tf::Prefs::setInt("OpenedLevel", level);
        tf::Prefs::setInt("Tank", tank);
        engine->loadScene(kGamePlaySceneIndex);
        frames(2, 0.02f);
        return *Level_Manger::instance;
    }

    // An object of the scene by name, inactive ones too.
    static tf::GameObject* findAny(const std::string& name)
    {
        return tf::test::findAnyObject(name);
    }
};

} // namespace game::test
