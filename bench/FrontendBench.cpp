#include <chrono>
#include <memory>

#include <benchmark/benchmark.h>

#include "game/data/GameData.h"
#include "game/data/MenuData.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/MenuScene.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineLog.h"
#include "platform/core/StaticReset.h"
#include "platform/store/Prefs.h"

#include "ProgramTiming.h"

namespace {

// The menu scene's build, as the splash lets it in: its data already loaded (the splash does
// that while it shows), every panel, the garage set with a model of each tank, the controller
// and the daily gift, up to the end of the frame that activates it.
void BM_Frontend_MenuBuild(benchmark::State& state)
{
    tf::StaticReset::resetAll();
    tf::EngineLog::setEcho(false);
    const std::shared_ptr<const game::GameData> game = game::battleData();
    const std::shared_ptr<const game::MenuData> menu = game::menuData();
    if (!game || !menu) {
        state.SkipWithError("the front end's data did not load");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        tf::StaticReset::resetAll();
        tf::Prefs::installInMemory();
        auto engine = std::make_unique<tf::Engine>();
        engine->registerScene(game::kMenuSceneIndex, game::kMenuSceneName,
                              [&](tf::Scene& scene) { game::buildMenuScene(scene, *game, *menu); });
        engine->loadScene(game::kMenuSceneIndex);
        const auto start = std::chrono::steady_clock::now();
        engine->step(0);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        engine.reset();
        state.ResumeTiming();
    }
    tf::EngineLog::setEcho(true);
}
BENCHMARK(BM_Frontend_MenuBuild)->UseManualTime()->Unit(benchmark::kMillisecond);

#if TF_HAVE_RENDER
// From starting the program to the first drawn frame of its splash screen (it exits right
// after that frame).
void BM_Frontend_SplashFirstFrame(benchmark::State& state)
{
    bench::timeProgramRuns(state, {"--frames", "1", "--prefs", ":memory:"});
}
BENCHMARK(BM_Frontend_SplashFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
#endif

} // namespace
