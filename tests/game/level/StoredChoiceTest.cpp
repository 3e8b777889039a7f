/*
 * Starts the battle from stored levels and tanks in and out of range and checks what is played,
 * what is logged and what the store holds afterwards. The two choices are judged apart: level -4
 * with tank 1 plays level 1 but keeps the tank. open() stores the pair before it loads the scene,
 * so the replacing happens during the load and the first frames.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "game/level/Level_Manger.h"
#include "game/scenes/GamePlaySceneFixture.h"
#include "platform/store/Prefs.h"

namespace game::test {
namespace {

using StoredChoiceTest = GamePlaySceneFixture;

TEST_F(StoredChoiceTest, AnUnplayableLevelOrTankIsReplacedOnItsOwn)
{
    struct Case {
        int level;
        int tank;
        int playedLevel;
        int drivenTank;
    };
    // Levels 1 and 70 are the ends of the playable range; 0, 71 and -4 fall back to level 1, bad
    // tanks to tank 0.
    const Case cases[] = {{0, 0, 1, 0},    {71, 0, 1, 0}, {-4, 1, 1, 1},  {25, 9, 25, 0},
                          {12, -1, 12, 0}, {0, 99, 1, 0}, {70, 2, 70, 2}, {1, 0, 1, 0}};
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        Level_Manger& m = open(c.level, c.tank);
        const std::string err = testing::internal::GetCapturedStderr();
        const std::string at = std::to_string(c.level) + "/" + std::to_string(c.tank);
        EXPECT_EQ(m.openedLevel, c.playedLevel) << at;
        EXPECT_EQ(m.currentPlayer, c.drivenTank) << at;
        const bool levelBad = c.playedLevel != c.level;
        const bool tankBad = c.drivenTank != c.tank;
        const std::string levelLine = "stored level " + std::to_string(c.level) +
                                      " is not playable";
        const std::string tankLine = "stored tank " + std::to_string(c.tank) + " is not playable";
        EXPECT_EQ(err.find(levelLine) != std::string::npos, levelBad) << at << ": " << err;
        EXPECT_EQ(err.find(tankLine) != std::string::npos, tankBad) << at << ": " << err;
        // One line for each replaced value and no other output: 0/99 gives two lines, 70/2 none.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), int(levelBad) + int(tankBad)) << at;
        // The store agrees, so every component that reads it builds the same level.
        EXPECT_EQ(tf::Prefs::getInt("OpenedLevel"), m.openedLevel) << at;
        EXPECT_EQ(tf::Prefs::getInt("Tank"), m.currentPlayer) << at;
        // The list counts from 0, so level 70 is at index 69.
        EXPECT_TRUE(m.levels[std::size_t(m.openedLevel - 1)]->activeSelf()) << at;
        EXPECT_TRUE(m.PlayerTank->activeSelf()) << at;
    }
}

} // namespace
} // namespace game::test
