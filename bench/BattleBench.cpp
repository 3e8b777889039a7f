#include <algorithm>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "game/data/GameData.h"
#include "game/enemies/EbulletExplusion.h"
#include "game/enemies/EnemyActive.h"
#include "game/enemies/EnemyShooting.h"
#include "game/scenes/GamePlayScene.h"
#include "platform/core/AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineLog.h"
#include "platform/core/StaticReset.h"
#include "platform/store/Prefs.h"

namespace {

// The shipped battle scene for a level, headless, one frame stepped past its first.
class BattleScene {
public:
    explicit BattleScene(int level)
    {
        tf::StaticReset::resetAll();
        tf::EngineLog::setEcho(false);
        tf::Prefs::installInMemory();
        tf::Prefs::setInt("OpenedLevel", level);
        tf::Prefs::setInt("Tank", 0);
        data_ = game::battleData();
        if (!data_) {
            return;
        }
        engine_ = std::make_unique<tf::Engine>();
        const std::shared_ptr<const game::GameData> data = data_;
        engine_->registerScene(
            game::kGamePlaySceneIndex, game::kGamePlaySceneName,
            [data](tf::Scene& scene) { game::buildGamePlayScene(scene, *data); });
        engine_->loadScene(game::kGamePlaySceneIndex);
        step();
        step();
    }
    ~BattleScene()
    {
        engine_.reset();
        tf::EngineLog::setEcho(true);
    }
    BattleScene(const BattleScene&) = delete;
    BattleScene& operator=(const BattleScene&) = delete;

    bool loaded() const { return engine_ != nullptr; }
    void step() { engine_->step(kDt); }

    static constexpr float kDt = 1.0f / 60.0f;

private:
    std::shared_ptr<const game::GameData> data_;
    std::unique_ptr<tf::Engine> engine_;
};

// Heap allocations per timed frame, as a counter.
void countAllocations(benchmark::State& state, std::uint64_t before)
{
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(tf::AllocationCounter::count() - before),
        benchmark::Counter::kAvgIterations);
}

// One frame of level 9 (the shipped scene, headless) with every enemy turret firing at the
// player: physics steps, shells in flight, enemy fire cycles, the controller and the HUD.
void BM_Battle_Level9Frame(benchmark::State& state)
{
    BattleScene battle(9);
    if (!battle.loaded()) {
        state.SkipWithError("battle data did not load");
        return;
    }
    int turrets = 0;
    for (game::EnemyShooting* turret : tf::findObjectsOfType<game::EnemyShooting>()) {
        turret->notShoot = false;
        turret->startShoot = true;
        turret->startMainRoutine();
        ++turrets;
    }
    game::EnemyShooting::gotyou = true;
    // Into the steady state: every cycle has fired, shells are on their way and the first ones
    // have lived their 10 s, so the shell pool holds enough of them.
    for (int i = 0; i < 11 * 60; ++i) {
        game::EbulletExplusion::PHealth = 1e6f;
        battle.step();
    }
    std::vector<game::EbulletExplusion*> shells;
    shells.reserve(64);
    std::size_t shellsSeen = 0;
    const std::uint64_t before = tf::AllocationCounter::count();
    for (auto _ : state) {
        // The player is kept alive so the fire never stops.
        game::EbulletExplusion::PHealth = 1e6f;
        battle.step();
        tf::findObjectsOfType(shells);
        shellsSeen = std::max(shellsSeen, shells.size());
    }
    countAllocations(state, before);
    state.counters["turrets"] = turrets;
    state.counters["shellsInFlight"] = static_cast<double>(shellsSeen);
}
BENCHMARK(BM_Battle_Level9Frame)->Unit(benchmark::kMicrosecond);

// One frame of a level as it runs with nobody at the controls, a second after it opened:
// level 9 in the city, 13 in the snow.
void BM_Battle_IdleFrame(benchmark::State& state)
{
    BattleScene battle(static_cast<int>(state.range(0)));
    if (!battle.loaded()) {
        state.SkipWithError("battle data did not load");
        return;
    }
    for (int i = 0; i < 60; ++i) {
        battle.step();
    }
    const std::uint64_t before = tf::AllocationCounter::count();
    for (auto _ : state) {
        battle.step();
    }
    countAllocations(state, before);
}
BENCHMARK(BM_Battle_IdleFrame)->Arg(9)->Arg(13)->Unit(benchmark::kMicrosecond);

// One frame of the busiest arcade wave (level 60, headless): all ten enemies in, moving and
// firing at the player, the wave's controller, the mission map and the bullet-camera decision.
void BM_Battle_ArcadeWave60Frame(benchmark::State& state)
{
    BattleScene battle(60);
    if (!battle.loaded()) {
        state.SkipWithError("battle data did not load");
        return;
    }
    // Past the wave's clocked opening (the last enemy comes in at 19 s) and into steady fire.
    for (int i = 0; i < 25 * 60; ++i) {
        game::EbulletExplusion::PHealth = 1e6f;
        battle.step();
    }
    int active = 0;
    if (const game::EnemyActive* wave = game::EnemyActive::instance.get()) {
        for (const tf::Ref<tf::GameObject>& enemy : wave->enemies) {
            active += enemy->activeInHierarchy() ? 1 : 0;
        }
    }
    if (active != 10) {
        state.SkipWithError("the wave does not have its ten enemies in");
        return;
    }
    const std::uint64_t before = tf::AllocationCounter::count();
    for (auto _ : state) {
        game::EbulletExplusion::PHealth = 1e6f;
        battle.step();
    }
    countAllocations(state, before);
    state.counters["enemies"] = active;
}
BENCHMARK(BM_Battle_ArcadeWave60Frame)->Unit(benchmark::kMicrosecond);

} // namespace
