/*
 * Checks which environment a level number maps to, and how environments are named. One test
 * compares a long run of levels with a separately written set, and another pins single levels
 * around the changes of environment. Results are compared as optionals, so an empty answer can
 * stand for a number below 1.
 */
#include <optional>
#include <set>

#include <gtest/gtest.h>

#include "game/data/EnvironmentData.h"

namespace game {
namespace {

// Every campaign level played in the snow; every other level from 1 to 50 is city.
const std::set<int> kSnow{11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 33, 34, 38, 42, 43, 49};

// An empty result would differ from any kind, so this also proves that no number from 1 to 200 is
// left without an environment.
TEST(EnvironmentForLevel, CoversEveryLevelNumber)
{
    for (int level = 1; level <= 50; ++level) {
        const EnvironmentKind want = kSnow.count(level) ? EnvironmentKind::Snow
                                                        : EnvironmentKind::City;
        EXPECT_EQ(environmentForLevel(level), want) << "level " << level;
    }
    for (int level = 51; level <= 200; ++level) {
        EXPECT_EQ(environmentForLevel(level), EnvironmentKind::Arcade) << "level " << level;
    }
}

// Numbers below 1 must give no environment. Levels 70 and 71 must both give Arcade, so the mapping
// may not stop at 70.
TEST(EnvironmentForLevel, BoundariesOfTheTable)
{
    struct Case {
        int level;
        std::optional<EnvironmentKind> want;
    };
    const Case cases[] = {
        {-3, std::nullopt},
        {0, std::nullopt},
        {1, EnvironmentKind::City},
        {10, EnvironmentKind::City},
        {11, EnvironmentKind::Snow},
        {20, EnvironmentKind::Snow},
        {21, EnvironmentKind::City},
        {32, EnvironmentKind::City},
        {33, EnvironmentKind::Snow},
        {34, EnvironmentKind::Snow},
        {35, EnvironmentKind::City},
        {37, EnvironmentKind::City},
        {38, EnvironmentKind::Snow},
        {41, EnvironmentKind::City},
        {42, EnvironmentKind::Snow},
        {43, EnvironmentKind::Snow},
        {44, EnvironmentKind::City},
        {48, EnvironmentKind::City},
        {49, EnvironmentKind::Snow},
        {50, EnvironmentKind::City},
        {51, EnvironmentKind::Arcade},
        {70, EnvironmentKind::Arcade},
        {71, EnvironmentKind::Arcade},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(environmentForLevel(c.level), c.want) << "level " << c.level;
    }
}

TEST(EnvironmentNames, RoundTrip)
{
    // A kind whose name is written one way and read back another fails here.
    for (EnvironmentKind k :
         {EnvironmentKind::City, EnvironmentKind::Snow, EnvironmentKind::Arcade}) {
        EXPECT_EQ(environmentFromName(environmentName(k)), k);
    }
    // An unknown name must give an empty result, not fall back to some kind.
    EXPECT_EQ(environmentFromName("desert"), std::nullopt);
}

} // namespace
} // namespace game
