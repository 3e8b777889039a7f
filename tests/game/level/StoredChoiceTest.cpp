#include <string>

#include <gtest/gtest.h>

#include "game/level/Level_Manger.h"
#include "game/scenes/GamePlaySceneFixture.h"
#include "platform/store/Prefs.h"

namespace game::test {
namespace {

using StoredChoiceTest = GamePlaySceneFixture;

TEST_F(StoredChoiceTest, AnUnplayableLevelOrTankOpensLevelOneWithTheFirstTank)
{
    struct Case {
        int level;
        int tank;
        bool bad;
    };
    const Case cases[] = {{0, 0, true},   {71, 0, true},  {-4, 1, true}, {12, 99, true},
                          {12, -1, true}, {70, 2, false}, {1, 0, false}};
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        Level_Manger& m = open(c.level, c.tank);
        const std::string err = testing::internal::GetCapturedStderr();
        const std::string at = std::to_string(c.level) + "/" + std::to_string(c.tank);
        EXPECT_EQ(m.openedLevel, c.bad ? 1 : c.level) << at;
        EXPECT_EQ(m.currentPlayer, c.bad ? 0 : c.tank) << at;
        EXPECT_EQ(err.find("opening level 1 with tank 0") != std::string::npos, c.bad) << at;
        // The store agrees, so every component that reads it builds the same level.
        EXPECT_EQ(tf::Prefs::getInt("OpenedLevel"), m.openedLevel) << at;
        EXPECT_EQ(tf::Prefs::getInt("Tank"), m.currentPlayer) << at;
        EXPECT_TRUE(m.levels[std::size_t(m.openedLevel - 1)]->activeSelf()) << at;
        EXPECT_TRUE(m.PlayerTank->activeSelf()) << at;
    }
}

} // namespace
} // namespace game::test
