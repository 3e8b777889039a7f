#include <gtest/gtest.h>

#include "game/enemies/EbulletExplusion.h"
#include "game/enemies/EnemyShooting.h"
#include "game/scenes/GamePlaySceneFixture.h"
#include "platform/core/AllocationCounter.h"
#include "platform/core/Engine.h"

namespace game::test {
namespace {

using SteadyFrameTest = GamePlaySceneFixture;

// Level 9 as it runs with nobody at the controls: enemies on their rounds, the HUD, the
// minimap, the sounds, physics. Once it has run a second, its frames allocate nothing.
TEST_F(SteadyFrameTest, ARunningLevelAllocatesNothingPerFrame)
{
    open(9);
    run(1.0f, 1.0f / 60.0f);
    const std::uint64_t before = tf::AllocationCounter::count();
    run(5.0f, 1.0f / 60.0f);
    EXPECT_EQ(tf::AllocationCounter::count() - before, 0u) << "allocations in 300 frames";
}

// The same with every turret firing at the player, who is kept alive: shells are fired every
// few seconds, fly, strike the tank or a wall and are removed 10 s after they were fired. Once
// the first shells have lived their 10 s, the pool holds enough of them, and the physics world
// the blocks of as many shells in flight: frames under steady fire allocate nothing.
TEST_F(SteadyFrameTest, ALevelUnderFireAllocatesNothingPerFrame)
{
    open(9);
    int turrets = 0;
    for (EnemyShooting* turret : tf::findObjectsOfType<EnemyShooting>()) {
        turret->notShoot = false;
        turret->startShoot = true;
        turret->stopAllRoutines();
        turret->startMainRoutine();
        ++turrets;
    }
    ASSERT_GT(turrets, 0);
    EnemyShooting::gotyou = true;
    int hits = 0;
    const auto underFire = [&hits](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            EbulletExplusion::PHealth = 1000;
            tf::Engine::current().step(1.0 / 60.0);
            hits += EbulletExplusion::PHealth < 1000 ? 1 : 0;
        }
    };
    underFire(11.0f);
    hits = 0;
    const std::uint64_t before = tf::AllocationCounter::count();
    underFire(20.0f);
    EXPECT_EQ(tf::AllocationCounter::count() - before, 0u) << "allocations in 1200 frames";
    EXPECT_GT(hits, 0) << "shells struck the tank";
}

} // namespace
} // namespace game::test
