#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "game/data/GameData.h"
#include "game/scenes/GamePlayScene.h"
#include "game/tutorial/Demo.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/store/Prefs.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

void steps(tf::Engine& engine, float seconds)
{
    for (float t = 0; t < seconds; t += kDt) {
        engine.step(kDt);
    }
}

// Puts the level's lesson where it does the most every frame: a hint playing its clip, the
// turret hint and outline, or the direction arrows pulsing after a demo. Without the director
// the same time passes, with nothing of the lesson.
void busiestLesson(tf::Engine& engine, int level, game::Demo* director)
{
    steps(engine, 2);
    if (director && level == 1) {
        director->joystickLeftDemo();
    }
    if (director && level == 7) {
        director->enableOilTanker();
    }
    steps(engine, 5);
}

// One frame of a lesson level (the shipped scene, headless) in its busiest lesson state, with
// its tutorial director (arg 1) or with the director switched off before it set the level up
// (arg 0); the difference is what the director adds to a frame.
void BM_Battle_LessonFrame(benchmark::State& state)
{
    const int level = static_cast<int>(state.range(0));
    const bool director = state.range(1) != 0;
    tf::StaticReset::resetAll();
    tf::EngineLog::setEcho(false);
    tf::Prefs::installInMemory();
    tf::Prefs::setInt("OpenedLevel", level);
    tf::Prefs::setInt("Tank", 0);
    tf::Prefs::setInt("FirstTimeFire", 1);
    const std::shared_ptr<const game::GameData> data = game::battleData();
    if (!data) {
        state.SkipWithError("battle data did not load");
        return;
    }
    tf::Engine engine;
    engine.registerScene(game::kGamePlaySceneIndex, game::kGamePlaySceneName,
                         [&data](tf::Scene& scene) { game::buildGamePlayScene(scene, *data); });
    engine.loadScene(game::kGamePlaySceneIndex);
    // The scene is built at the end of this frame; the director sets the level up in the next.
    engine.step(kDt);
    game::Demo* lessons = game::Demo::instance.get();
    if (!director) {
        lessons->gameObject().setActive(false);
        lessons = nullptr;
    }
    busiestLesson(engine, level, lessons);
    for (auto _ : state) {
        engine.step(kDt);
    }
    tf::EngineLog::setEcho(true);
}
BENCHMARK(BM_Battle_LessonFrame)
    ->ArgsProduct({{1, 3, 7, 8}, {0, 1}})
    ->ArgNames({"level", "director"})
    ->Unit(benchmark::kMicrosecond);

} // namespace
