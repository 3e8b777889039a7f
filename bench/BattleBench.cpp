#include <algorithm>
#include <memory>

#include <benchmark/benchmark.h>

#include "game/data/GameData.h"
#include "game/enemies/EbulletExplusion.h"
#include "game/enemies/EnemyShooting.h"
#include "game/scenes/GamePlayScene.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineLog.h"
#include "platform/core/StaticReset.h"
#include "platform/store/Prefs.h"

namespace {

// One frame of level 9 (the shipped scene, headless) with every enemy turret firing at the
// player: physics steps, shells in flight, enemy fire cycles, the controller and the HUD.
void BM_Battle_Level9Frame(benchmark::State& state)
{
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
    engine.step(dt);
    int turrets = 0;
    for (game::EnemyShooting* turret : tf::findObjectsOfType<game::EnemyShooting>()) {
        turret->notShoot = false;
        turret->startShoot = true;
        turret->startMainRoutine();
        ++turrets;
    }
    game::EnemyShooting::gotyou = true;
    // Into the steady state: every cycle has fired and shells are on their way.
    for (int i = 0; i < 480; ++i) {
        game::EbulletExplusion::PHealth = 1e6f;
        engine.step(dt);
    }
    int shellsSeen = 0;
    int frame = 0;
    for (auto _ : state) {
        // The player is kept alive so the fire never stops.
        game::EbulletExplusion::PHealth = 1e6f;
        engine.step(dt);
        if (++frame % 60 == 0) {
            state.PauseTiming();
            shellsSeen = std::max(shellsSeen,
                                  int(tf::findObjectsOfType<game::EbulletExplusion>().size()));
            state.ResumeTiming();
        }
    }
    state.counters["turrets"] = turrets;
    state.counters["shellsInFlight"] = shellsSeen;
    tf::EngineLog::setEcho(true);
}
BENCHMARK(BM_Battle_Level9Frame)->Unit(benchmark::kMillisecond);

} // namespace
