#include <gtest/gtest.h>

#include "game/data/LevelData.h"
#include "game/scenes/LevelBriefing.h"

namespace game {
namespace {

struct IntroCase {
    int enemies;
    int trucks;
    int oilTanks;
    const char* expected;
};

const IntroCase intros[] = {
    {1, 0, 0, "LEVEL 4: destroy the tank"},
    {2, 0, 0, "LEVEL 4: destroy the two tanks"},
    {1, 2, 0, "LEVEL 4: destroy the tank and the two trucks"},
    {3, 1, 1, "LEVEL 4: destroy the three tanks, the truck and the oil tank"},
    {0, 0, 0, "LEVEL 4"},
};

TEST(LevelBriefing, TheIntroSaysWhatTheLevelAsks)
{
    for (const IntroCase& c : intros) {
        LevelData level;
        level.number = 4;
        level.enemies.resize(static_cast<std::size_t>(c.enemies));
        level.trucks.resize(static_cast<std::size_t>(c.trucks));
        level.oilTanks.resize(static_cast<std::size_t>(c.oilTanks));
        EXPECT_EQ(levelIntro(level), c.expected);
    }
}

} // namespace
} // namespace game
