#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "game/data/GameData.h"
#include "tools/LevelCheck.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A copy of the shipped assets whose level 16 (snow, won with slots 1 and 2 destroyed; slot 1
// at (10, 520), the start at (-60, 415)) can be broken.
class LevelCheckTest : public ::testing::Test {
protected:
    LevelCheckTest()
        : dir_(fs::temp_directory_path() / ("treadfall-levelcheck-" + std::to_string(getpid())))
    {
        fs::remove_all(dir_);
        fs::copy(game::defaultAssetsDir(), dir_, fs::copy_options::recursive);
        std::ifstream in(dir_ / "levels" / "16.json");
        level_ = json::parse(in);
    }
    ~LevelCheckTest() override { fs::remove_all(dir_); }

    std::vector<std::string> check()
    {
        std::ofstream(dir_ / "levels" / "16.json") << level_.dump(2);
        return checkLevels(dir_, {16});
    }

    static json water(float x, float z, float sx, float sz)
    {
        return {{"position", {x, -0.94, z}}, {"size", {sx, 2, sz}}};
    }

    fs::path dir_;
    json level_;
};

TEST_F(LevelCheckTest, TheShippedLevelSixteenPasses)
{
    EXPECT_EQ(check(), std::vector<std::string>{});
}

// Water is no obstacle to the load check's grid, but tanks do not drive through it: a moat
// round the enemy leaves it out of reach, and its pickup with it.
TEST_F(LevelCheckTest, AnEnemyBehindAMoatIsOutOfReach)
{
    level_["waterVolumes"] = json::array({water(10, 536, 36, 6), water(10, 504, 36, 6),
                                          water(-5, 520, 6, 26), water(25, 520, 6, 26)});
    EXPECT_EQ(check(), std::vector<std::string>{
                           "levels/16.json: /enemies/0/pose/position: the enemy in slot 1 cannot "
                           "be reached on the navigation mesh from the start pose"});
}

TEST_F(LevelCheckTest, AnEnemyWhoseRangeHoldsTheStartIsNamed)
{
    level_["enemies"][0]["rangeRadius"] = 140;
    const std::vector<std::string> problems = check();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rfind("levels/16.json: /enemies/0/rangeRadius: the range volume of the "
                                "enemy in slot 1 (radius 140.0) holds the start pose, ",
                                0),
              0u)
        << problems[0];
}

// A sequenced enemy that is brought in later does not count; the first one does.
TEST_F(LevelCheckTest, OnlyEnemiesPresentAtTheStartCount)
{
    level_["enemies"][1]["rangeRadius"] = 200;
    level_["tutorial"] = {{"setEnemies", true}, {"enableShooting", true}, {"enemies", {1, 2}}};
    EXPECT_EQ(check(), std::vector<std::string>{});
}

TEST_F(LevelCheckTest, AMissingRuleSlotIsNamedOnce)
{
    level_["enemies"].erase(1);
    const std::vector<std::string> problems = check();
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems[0], "levels/16.json: /enemies: level 16 is won with slots 1 to 2 destroyed, "
                           "but it holds no enemy in slot 2");
    EXPECT_EQ(problems.size(), 1u);
}

TEST_F(LevelCheckTest, ALevelThatCannotLoadGivesTheGamesMessageAndTheOthersGoOn)
{
    level_["environment"] = "desert";
    std::ofstream(dir_ / "levels" / "16.json") << level_.dump(2);
    const std::vector<std::string> problems = checkLevels(dir_, {15, 16, 17});
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rfind("levels/16.json: /environment: ", 0), 0u) << problems[0];
}

} // namespace
} // namespace tools
