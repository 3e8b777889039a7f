/*
 * Runs checkLevelMeaning over copies of the level 11 fixture, each changed by one table row, and
 * compares the error's path and a part of its reason. The environment is parsed once and shared,
 * while the level document is rebuilt for each row so no edit carries over. Rows with an empty
 * path must be accepted, which fixes where refusal has to stop.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/data/DataError.h"
#include "game/data/DataFixtures.h"
#include "game/data/EnvironmentData.h"
#include "game/data/LevelData.h"
#include "game/data/LevelMeaning.h"

namespace game {
namespace {

using nlohmann::json;

// Level 11 is won with slots 1 and 2 destroyed; its snow ground lies at height 0.
struct Case {
    const char* pointer;
    json value;       // null: removed
    const char* path; // empty: the level is playable
    const char* reasonHas;
};

// The height limit of 50 is itself allowed: 50.5 is refused, 50 passes, and -60 shows that depth
// below the ground counts too.
const Case kCases[] = {
    {"/enemies/1", nullptr, "/enemies", "but it holds no enemy in slot 2"},
    {"/enemies/1/active", false, "/enemies/1/active",
     "slot 2 starts inactive and nothing in the level brings it in"},
    {"/tutorial", json{{"setEnemies", true}, {"enemies", {1, 2}}}, "", ""},
    {"/enemies/0/pose/position/1", 50.5, "/enemies/0/pose/position",
     "the enemy in slot 1 stands at height 50.5, more than 50 units from the ground at 0"},
    {"/tankPosition/position/1", -60, "/tankPosition/position", "the start pose stands at"},
    {"/tankPosition/position/1", 50, "", ""},
};

TEST(LevelMeaning, ALevelThatCannotBeWonOrStandsOffTheGroundIsRefused)
{
    const EnvironmentData snow = parseEnvironment(test::validSnowEnvironment(),
                                                  EnvironmentKind::Snow, "environments/snow.json");
    for (const Case& c : kCases) {
        json document = test::validLevel11();
        const json::json_pointer at(c.pointer);
        if (c.value.is_null()) {
            // This erase takes an index, so a null row must point at an array element. Removing
            // /enemies/1 moves slot 4 down to index 1.
            document.at(at.parent_pointer()).erase(std::stoul(at.back()));
        } else {
            document[at] = c.value;
        }
        if (std::string(c.pointer) == "/tutorial") {
            // The tutorial row also switches slot 2 off, the fault of the row before it, to show
            // that a tutorial listing that slot counts as bringing it in.
            document["/enemies/1/active"_json_pointer] = false;
        }
        // Parsing stays outside the try, so an edit that parseLevel itself rejects fails the test
        // instead of passing for a refusal by the check.
        const LevelData level = parseLevel(document, 11, "levels/11.json");
        if (std::string(c.path).empty()) {
            EXPECT_NO_THROW(checkLevelMeaning(level, snow, "levels/11.json")) << c.pointer;
            continue;
        }
        try {
            checkLevelMeaning(level, snow, "levels/11.json");
            ADD_FAILURE() << "accepted: " << c.pointer;
        } catch (const DataError& e) {
            EXPECT_EQ(e.path(), c.path) << c.pointer;
            EXPECT_NE(e.reason().find(c.reasonHas), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace game
