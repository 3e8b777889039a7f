/*
 * Tests whether a level's objects stand where a tank can drive to them. The table-driven test adds
 * obstacles to the snow environment or changes one part of the level, parses both, builds a
 * DriveGrid from the environment and expects checkLevelPlacement to refuse with an exact path and
 * reason. The unedited fixtures must pass, so each refusal comes from its row's change. The
 * DriveGrid tests then probe the grid directly: what blocks a point, and which free points a fill
 * from a start can reach.
 */
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/data/DataError.h"
#include "game/data/DataFixtures.h"
#include "game/data/DriveGrid.h"
#include "game/data/EnvironmentData.h"
#include "game/data/LevelData.h"
#include "game/data/LevelPlacement.h"

namespace game {
namespace {

using nlohmann::json;

// Makes an obstacle that stands on the ground: its centre is at half its height, so its underside
// is at height 0. x and z are local to the environment, sx and sz are full widths.
json box(float x, float z, float sx, float sz, float height = 4)
{
    return {{"kind", "box"},
            {"position", {x, height / 2, z}},
            {"size", {sx, height, sz}},
            {"colour", "#808080"},
            {"collider", true},
            {"tag", "OB"}};
}

// Extra obstacles (one primitive or a list) in the fixture environment (local coordinates) and
// level (world coordinates, the environment sits at z + 500), and the message the placement check
// must give.
struct Case {
    const char* name;
    // Null adds nothing.
    json extraPrimitive;
    // Empty leaves the level unchanged; otherwise value is written there, and the member is
    // created if the level lacks it.
    const char* pointer;
    json value;
    // Where the error must point, which can differ from the edited place: a wall in the
    // environment is reported at the first enemy it cuts off.
    const char* path;
    const char* reason;
};

// The obstacles are sized to trigger one message each. The wall spans the full local x range of
// -50 to 50, leaving no way round. The rock covers x 1 to 3 beside a start at x 0, so it does not
// touch the point but lies within the 2.5 clearance. The pen leaves 11 x 9 units inside, so its
// pickup is clear of the walls yet unreachable. The four barriers are 25 wide with centres 25
// apart, which closes x -50 to 50 without a gap.
const Case kCases[] = {
    {"wall between start and enemies", box(0, 0, 100, 2), "", nullptr, "/enemies/0/pose/position",
     "the enemy cannot be reached by driving from the start pose"},
    {"enemy inside a building", box(0, 30, 6, 6), "", nullptr, "/enemies/0/pose/position",
     "the enemy is inside or against an obstacle of the snow environment"},
    {"start against a rock", box(2, -30, 2, 2), "", nullptr, "/tankPosition/position",
     "the start pose is inside or against an obstacle of the snow environment"},
    {"enemy off the map", nullptr, "/enemies/1/pose/position", json::array({0, 0, 560}),
     "/enemies/1/pose/position", "the enemy is outside the snow play area"},
    {"enemy at the start", nullptr, "/enemies/0/pose/position", json::array({5, 0, 480}),
     "/enemies/0/pose/position", "the enemy stands closer than 20 units to the start"},
    {"two enemies on one spot", nullptr, "/enemies/1/pose/position", json::array({3, 0, 530}),
     "/enemies/1/pose/position", "the enemy overlaps the enemy at /enemies/0"},
    {"pickup in a walled pen",
     json::array({box(20, 40, 12, 1), box(20, 50, 12, 1), box(14, 45, 1, 10), box(26, 45, 1, 10)}),
     "/enemies/1/healthPickup", json::array({20, 0, 545}), "/enemies/1/healthPickup",
     "the health pickup cannot be reached by driving from the start pose"},
    {"oil tank inside a building", box(30, 0, 6, 6), "/oilTanks",
     json::array({json{{"pose", {{"position", {30, 0, 500}}}}, {"size", {3, 4, 3}}}}),
     "/oilTanks/0/pose/position",
     "the oil tank is inside or against an obstacle of the snow environment"},
    {"tent inside a building", box(-30, 0, 6, 6), "/tents",
     json::array({json{{"pose", {{"position", {-30, 0, 500}}}}, {"size", {5, 3, 5}}}}),
     "/tents/0/pose/position", "the tent is inside or against an obstacle of the snow environment"},
    {"pickup lying in a wall", box(-20, 45, 10, 2), "/pickups",
     json::array({json{{"name", "healthpickup"}, {"position", {-20, 0, 545}}}}),
     "/pickups/0/position", "the pickup is inside or against an obstacle of the snow environment"},
    {"watchtower inside a building", box(30, -10, 6, 6), "/lookouts",
     json::array({json{{"position", {30, 0, 490}}}}), "/lookouts/0/position",
     "the lookout is inside or against an obstacle of the snow environment"},
    {"enemy behind the level's own barricade", nullptr, "/cover",
     json::array({json{{"kind", "barrier"},
                       {"pose", {{"position", {-37.5, 0, 515}}}},
                       {"size", {25, 2.5, 1.5}}},
                  json{{"kind", "barrier"},
                       {"pose", {{"position", {-12.5, 0, 515}}}},
                       {"size", {25, 2.5, 1.5}}},
                  json{{"kind", "barrier"},
                       {"pose", {{"position", {12.5, 0, 515}}}},
                       {"size", {25, 2.5, 1.5}}},
                  json{{"kind", "barrier"},
                       {"pose", {{"position", {37.5, 0, 515}}}},
                       {"size", {25, 2.5, 1.5}}}}),
     "/enemies/0/pose/position", "the enemy cannot be reached by driving from the start pose"},
    {"enemy in a stack of crates", nullptr, "/cover",
     json::array({json{{"kind", "crates"},
                       {"pose", {{"position", {3, 0, 532}}, {"yaw", 30}}},
                       {"size", {4, 2, 4}}}}),
     "/enemies/0/pose/position", "the enemy is inside or against the level's cover"},
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name for a failing
// parameter, so it must stay in the namespace of Case.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class Placement : public ::testing::TestWithParam<Case> {};

TEST_P(Placement, RefusesWhatAPlayerCouldNotReach)
{
    const Case& c = GetParam();
    json envDoc = test::validSnowEnvironment();
    // A list is added element by element; pushed whole, it would become one nested array instead
    // of several primitives.
    if (c.extraPrimitive.is_array()) {
        for (const json& p : c.extraPrimitive) {
            envDoc["primitives"].push_back(p);
        }
    } else if (!c.extraPrimitive.is_null()) {
        envDoc["primitives"].push_back(c.extraPrimitive);
    }
    json levelDoc = test::validLevel11();
    // An empty JSON pointer means the whole document, so without this test a row with no level
    // edit would overwrite the level with null.
    if (*c.pointer) {
        levelDoc[json::json_pointer(c.pointer)] = c.value;
    }
    const EnvironmentData env = parseEnvironment(envDoc, EnvironmentKind::Snow, "snow.json");
    const LevelData level = parseLevel(levelDoc, 11, "levels/11.json");
    // The grid is built from the environment alone. The rows with cover in the level therefore
    // show that the check takes the level's own obstacles into account as well.
    const DriveGrid grid(env, 2.5f);
    try {
        checkLevelPlacement(level, env, grid, "levels/11.json");
        FAIL() << "accepted: " << c.name;
    } catch (const DataError& e) {
        EXPECT_EQ(e.file(), "levels/11.json");
        EXPECT_EQ(e.path(), c.path) << c.name;
        EXPECT_EQ(e.reason(), c.reason) << c.name;
    }
}

// These tests run under the suite name Table/Placement, so the plain TEST below can use the name
// Placement without clashing with the fixture class.
INSTANTIATE_TEST_SUITE_P(Table, Placement, ::testing::ValuesIn(kCases));

TEST(Placement, OpenFieldPasses)
{
    const EnvironmentData env = parseEnvironment(test::validSnowEnvironment(),
                                                 EnvironmentKind::Snow, "snow.json");
    const LevelData level = parseLevel(test::validLevel11(), 11, "levels/11.json");
    EXPECT_NO_THROW(checkLevelPlacement(level, env, DriveGrid(env, 2.5f), "levels/11.json"));
}

TEST(DriveGrid, DrivableSurfacesDoNotBlockButTiltedObstaclesDo)
{
    json envDoc = test::validSnowEnvironment();
    json ramp = box(0, 0, 10, 20, 0.5f);
    ramp["rotation"] = {12, 0, 0};
    // This flag is what sets the ramp apart from an obstacle: it has a collider like the post
    // below, yet its centre must stay free.
    ramp["surface"] = true;
    envDoc["primitives"].push_back(ramp);
    json tilted = box(30, 0, 2, 2, 6);
    tilted["rotation"] = {0, 45, 0};
    envDoc["primitives"].push_back(tilted);
    const EnvironmentData env = parseEnvironment(envDoc, EnvironmentKind::Snow, "snow.json");
    const DriveGrid grid(env, 2.5f);
    EXPECT_TRUE(grid.isFree({0, 0, 500}));
    // The rotated 2 x 2 post reaches about 1.41 from its centre, plus the clearance.
    EXPECT_FALSE(grid.isFree({33.5f, 0, 500}));
    // The post's corner reaches x 31.41, and the clearance extends that to 33.91, so 33.5 is
    // blocked and 35.5 is free.
    EXPECT_TRUE(grid.isFree({35.5f, 0, 500}));
    // The play area is tested in world coordinates: z 0 is far outside its range of 450 to 550.
    EXPECT_FALSE(grid.inPlayArea({0, 0, 0}));
}

// A winding lane: the fill must go up, along, down and back along again to follow it, and
// must not leak into the sealed room beside it.
TEST(DriveGrid, ReachFollowsAWindingLaneAndStaysOutOfASealedRoom)
{
    const EnvironmentData env = parseEnvironment(test::validSnowEnvironment(),
                                                 EnvironmentKind::Snow, "snow.json");
    // A small clearance, because the passage between the sealed room and the east wall is only 2
    // units wide.
    DriveGrid grid(env, 0.5f);
    // Walls four thick, so no cell peeps through: round x -44..44, z 466..534, then baffles
    // from alternate sides.
    grid.block({0, 0, 468}, {88, 2, 4}, 0);
    // The inner faces of the two long walls are at z 470 and 530. A baffle of length 44 starts at
    // one of them and leaves a gap of 16 at the other.
    grid.block({0, 0, 532}, {88, 2, 4}, 0);
    grid.block({-42, 0, 500}, {4, 2, 68}, 0);
    grid.block({42, 0, 500}, {4, 2, 68}, 0);
    grid.block({-24, 0, 492}, {4, 2, 44}, 0); // open at the top
    grid.block({-8, 0, 508}, {4, 2, 44}, 0);  // open at the bottom
    grid.block({8, 0, 492}, {4, 2, 44}, 0);   // open at the top
    // A sealed room in the last bay.
    grid.block({27, 0, 492}, {22, 2, 4}, 0);
    // The room's walls overlap at the corners and enclose x 20 to 34, z 494 to 506, with a lane
    // left free on all four sides.
    grid.block({27, 0, 508}, {22, 2, 4}, 0);
    grid.block({18, 0, 500}, {4, 2, 20}, 0);
    grid.block({36, 0, 500}, {4, 2, 20}, 0);
    const tf::Vec3 start(-33, 0, 480);
    // A blocked start would make the reach results below say nothing about the walls.
    ASSERT_TRUE(grid.isFree(start));
    const DriveGrid::Reach reach = grid.reachFrom(start);
    // In lane order: the second bay, the top of the third, then the last bay west, north and south
    // of the sealed room.
    for (const tf::Vec3& p : {tf::Vec3(-16, 0, 480), tf::Vec3(0, 0, 525), tf::Vec3(13, 0, 476),
                              tf::Vec3(27, 0, 520), tf::Vec3(27, 0, 480)}) {
        EXPECT_TRUE(reach.reaches(p)) << p.x << ", " << p.z;
    }
    // The point must be free in itself, so that failing to reach it can be put down to the walls
    // around it.
    EXPECT_TRUE(grid.isFree({27, 0, 500}));
    EXPECT_FALSE(reach.reaches({27, 0, 500})) << "inside the sealed room";
    ASSERT_TRUE(grid.isFree({-50, 0, 500}));
    EXPECT_FALSE(reach.reaches({-50, 0, 500})) << "outside the walls";
}

} // namespace
} // namespace game
