#include <gtest/gtest.h>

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

} // namespace
} // namespace game::test
