#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "game/data/GameData.h"
#include "game/data/LevelData.h"
#include "game/enemies/EbulletExplusion.h"
#include "game/enemies/EnemyShooting.h"
#include "game/enemies/TruckMoving.h"
#include "game/enemies/navmeshagent.h"
#include "game/level/Level_Manger.h"
#include "game/scenes/AirstrikeObjects.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/LevelObjects.h"
#include "game/scenes/PickupObjects.h"
#include "game/scenes/PropObjects.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineLog.h"
#include "platform/core/StaticReset.h"
#include "platform/nav/NavWorld.h"
#include "platform/store/Prefs.h"

namespace {

enum Extra { ChaseOnly = 0, WithAirstrike = 1, WithPickups = 2 };

// Five more enemies for level 9, in slots 6 to 10, at open spots of the city: ten in all.
game::LevelData reinforcements()
{
    game::LevelData more;
    more.number = 9;
    const tf::Vec3 spots[] = {{90, 0, 45}, {-90, 0, 45}, {0, 0, 90}, {45, 0, 90}, {90, 0, 0}};
    for (int i = 0; i < 5; ++i) {
        game::EnemyData e;
        e.slot = 6 + i;
        e.pose.position = spots[i];
        e.waitForStart = 2;
        e.rangeRadius = 60;
        e.patrols = true;
        more.enemies.push_back(e);
    }
    return more;
}

// A truck driving round the block west of the start, as the truck levels have.
game::LevelData convoy()
{
    game::LevelData props;
    props.number = 9;
    game::TruckData truck;
    truck.pose.position = {-90, 0, 0};
    truck.speed = 8;
    truck.path = {{-90, 0, 0}, {-45, 0, 0}, {-45, 0, -40}, {-90, 0, -40}};
    props.trucks.push_back(truck);
    return props;
}

// An airstrike over the middle of the city that flies again as soon as a run ends.
tf::GameObject& addAirstrike(tf::GameObject& level)
{
    game::AirstrikeData a;
    a.planeStart = {-150, 60, 0};
    a.movePoint = {0, 40, 0};
    a.explosion = {0, 0, 0};
    a.movePoint2 = {150, 60, 0};
    return game::buildAirstrike(level, a);
}

// One frame of level 9 (the shipped scene, headless) with ten enemies on the navigation mesh,
// every one of them chasing the player's tank, and a truck driving its route: physics,
// navigation, enemy fire and the whole battle. Arg 1 adds an airstrike flying the whole time,
// arg 2 ten health crates lying in the streets.
void BM_Battle_Level9ChaseFrame(benchmark::State& state)
{
    const auto extra = static_cast<Extra>(state.range(0));
    tf::StaticReset::resetAll();
    tf::EngineLog::setEcho(false);
    tf::Prefs::installInMemory();
    tf::Prefs::setInt("OpenedLevel", 9);
    tf::Prefs::setInt("Tank", 0);
    const std::shared_ptr<const game::GameData> data = game::battleData();
    if (!data) {
        state.SkipWithError("battle data did not load");
        return;
    }
    tf::Engine engine;
    engine.registerScene(game::kGamePlaySceneIndex, game::kGamePlaySceneName,
                         [&data](tf::Scene& scene) { game::buildGamePlayScene(scene, *data); });
    engine.loadScene(game::kGamePlaySceneIndex);
    const float dt = 1.0f / 60.0f;
    engine.step(dt);
    tf::GameObject& level = *game::Level_Manger::instance->levels[8];
    tf::GameObject* strike = nullptr;
    {
        tf::Engine::BuildScope build;
        game::buildEnemies(level, reinforcements());
        game::buildProps(level, convoy());
        if (extra == WithAirstrike) {
            strike = &addAirstrike(level);
        }
        if (extra == WithPickups) {
            for (int i = 0; i < 10; ++i) {
                game::buildPickup(level, "healthpickup", {-90, 0, -60 + 15.0f * float(i)})
                    .setActive(true);
            }
        }
    }
    if (strike) {
        strike->setActive(true);
    }
    engine.step(dt);
    for (game::navmeshagent* chase : tf::findObjectsOfType<game::navmeshagent>()) {
        chase->setEnabled(true);
    }
    game::EnemyShooting::gotyou = true;
    // Into the steady state: the enemies are on their way and the truck well into its route.
    for (int i = 0; i < 300; ++i) {
        game::EbulletExplusion::PHealth = 1e6f;
        engine.step(dt);
    }
    const auto& nav = engine.system<tf::NavWorld>();
    for (auto _ : state) {
        game::EbulletExplusion::PHealth = 1e6f;
        game::EnemyShooting::gotyou = true;
        engine.step(dt);
        if (strike && !strike->children().front()->activeSelf()) {
            // The run is over: the aircraft back at its start and off again.
            state.PauseTiming();
            tf::GameObject& plane = *strike->children().front();
            strike->setActive(false);
            plane.setActive(true);
            plane.transform().setPosition({-150, 60, 0});
            strike->setActive(true);
            state.ResumeTiming();
        }
    }
    state.counters["agentsOnMesh"] = nav.crowd().agentsOnMesh();
    state.counters["trucks"] = double(tf::findObjectsOfType<game::TruckMoving>().size());
    tf::EngineLog::setEcho(true);
}
BENCHMARK(BM_Battle_Level9ChaseFrame)
    ->Arg(ChaseOnly)
    ->Arg(WithAirstrike)
    ->Arg(WithPickups)
    ->Unit(benchmark::kMillisecond);

} // namespace
