/*
 * Feeds deliberately broken game data to the loaders and checks the DataError that comes back. For
 * each row of kCases, base builds a valid document, the test changes one value in it and load
 * hands it to the matching parser; the file, path and reason of the error must then match the row
 * exactly. Further tests check the other side, that untouched fixtures and values on a limit load.
 * The BrokenText tests skip the fixtures and give raw text to parseJsonText, for faults found
 * while reading JSON: bad syntax, duplicate keys, number overflow and excessive nesting.
 */
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/data/DataError.h"
#include "game/data/DataFixtures.h"
#include "game/data/EnvironmentData.h"
#include "game/data/JsonFile.h"
#include "game/data/LevelData.h"
#include "game/data/TankData.h"

namespace game {
namespace {

using nlohmann::json;

// A new enumerator needs a branch in base, fileOf and load. Without one the first two fall through
// to an empty result and load parses nothing, so its rows would fail as loaded without complaint.
enum class Doc { Tanks, Snow, Level11, Level12, Wave59 };

// One broken document: a valid fixture with the value at `pointer` replaced (or removed when
// `value` is null), and the one message the loader must give for it.
struct Case {
    Doc doc;
    const char* pointer;
    // A row written with nullptr becomes JSON null and so means removal; a literal null cannot be
    // tried through this table.
    json value;
    // Where the error is reported, which can differ from the edited place: a name removed from the
    // first tank is reported at /tanks/0, the object that lacks it.
    const char* path;
    const char* reason;
};

// Returns a new document by value at each call, so one row's edit cannot reach another row.
json base(Doc d)
{
    switch (d) {
    case Doc::Tanks:
        return test::validTanks();
    case Doc::Snow:
        return test::validSnowEnvironment();
    case Doc::Level11:
        return test::validLevel11();
    case Doc::Wave59:
        return test::validWave59();
    case Doc::Level12: {
        // The same snow level as the oil tank lesson of level 12.
        json level = test::validLevel11();
        // The number has to follow the file, because load asks for level 12 and a document that
        // still said 11 would be refused as holding another level.
        level["level"] = 12;
        return level;
    }
    }
    return {};
}

const char* fileOf(Doc d)
{
    switch (d) {
    case Doc::Tanks:
        return "tanks.json";
    case Doc::Snow:
        return "environments/snow.json";
    case Doc::Level11:
        return "levels/11.json";
    case Doc::Wave59:
        return "levels/59.json";
    case Doc::Level12:
        return "levels/12.json";
    }
    return "";
}

// The parsed result is thrown away: a DataError, or its absence, is the outcome. The level number
// is passed apart from the document, which lets the loader catch a file that holds a different
// level.
void load(Doc d, const json& document)
{
    switch (d) {
    case Doc::Tanks:
        (void)parseTanks(document, fileOf(d));
        break;
    case Doc::Snow:
        (void)parseEnvironment(document, EnvironmentKind::Snow, fileOf(d));
        break;
    case Doc::Level11:
        (void)parseLevel(document, 11, fileOf(d));
        break;
    case Doc::Wave59:
        (void)parseLevel(document, 59, fileOf(d));
        break;
    case Doc::Level12:
        (void)parseLevel(document, 12, fileOf(d));
        break;
    }
}

// at throws when the pointer leads nowhere, where operator[] would add a null. Since kCases calls
// this while the program starts, a stale pointer stops the run before any test. The value is
// copied out before the temporary document is destroyed.
json copyOf(Doc d, const char* pointer)
{
    return base(d).at(json::json_pointer(pointer));
}

// The eleven entries are copies, so they also share one slot. The row that uses them expects the
// count message, which pins the length check ahead of the check for repeated slots.
json elevenEnemies()
{
    json list = json::array();
    for (int i = 0; i < 11; ++i) {
        list.push_back(copyOf(Doc::Level11, "/enemies/0"));
    }
    return list;
}

// A pointer to an absent field, such as /tanks/0/reloadTme, adds it. Some edits are legal by
// themselves and break a wider rule: slot 4 for the third enemy of wave 59 lies within 1 to 10,
// but the wave needs slots 1 to 3, so the error names the list /enemies. The numbers 1e39, too
// large for a float, and 5000000000, too large for 32 bits, have to be quoted intact, so the range
// check must come before any narrowing. Where an edit breaks two rules, the row also fixes which
// one is reported.
const Case kCases[] = {
    // tanks.json
    {Doc::Tanks, "/tanks/0/name", nullptr, "/tanks/0", "missing required field \"name\""},
    {Doc::Tanks, "/tanks/0/price", -5, "/tanks/0/price", "-5 is outside 0 to 100000000"},
    {Doc::Tanks, "/tanks/0/speed", "fast", "/tanks/0/speed", "expected a number, found string"},
    {Doc::Tanks, "/tanks/0/colours/hull", "#12345", "/tanks/0/colours/hull",
     "\"#12345\" is not a colour of the form #rrggbb or #rrggbbaa"},
    {Doc::Tanks, "/tanks/0/ammunition/0/velocity", 150.5, "/tanks/0/ammunition/0/velocity",
     "expected an integer, found a fractional number"},
    {Doc::Tanks, "/tanks/0/ammunition", json::array(), "/tanks/0/ammunition",
     "expected at least 1 element, found 0"},
    {Doc::Tanks, "/tanks/0/ammunition/1", copyOf(Doc::Tanks, "/tanks/0/ammunition/0"),
     "/tanks/0/ammunition/1/projectile",
     "projectile \"ShellStandard\" is already used by an earlier entry"},
    {Doc::Tanks, "/tanks/0/ammunition/0/projectile", "Rocket", "/tanks/0/ammunition/0/projectile",
     "\"Rocket\" is no shell of the catalogue (ShellStandard, ShellHighExplosive, ShellPiercing)"},
    {Doc::Tanks, "/tanks/1", copyOf(Doc::Tanks, "/tanks/0"), "/tanks/1/name",
     "tank name \"T\" is used twice"},
    {Doc::Tanks, "/tanks/0/turretSize", json::array({4, 1, 2}), "/tanks/0/turretSize",
     "the turret is wider or longer than the hull"},
    {Doc::Tanks, "/tanks/0/reloadTme", 3, "/tanks/0/reloadTme", "unknown field \"reloadTme\""},
    {Doc::Tanks, "/tanks/0/ammunition/0/explosionRadius", 1e300,
     "/tanks/0/ammunition/0/explosionRadius", "1e+300 is outside 0.1 to 100"},
    {Doc::Tanks, "/tanks/0/ammunition/0/projectileLifetime", 5000000000ull,
     "/tanks/0/ammunition/0/projectileLifetime", "5000000000 is outside 1 to 60"},
    {Doc::Tanks, "/tanks", json::object(), "/tanks", "expected an array, found object"},
    // environments/snow.json
    {Doc::Snow, "/environment", "city", "/environment",
     "this file must describe the snow environment"},
    {Doc::Snow, "/snowPosition", nullptr, "/", "missing required field \"snowPosition\""},
    {Doc::Snow, "/arcadeposition", copyOf(Doc::Snow, "/snowPosition"), "/arcadeposition",
     "unknown field \"arcadeposition\""},
    {Doc::Snow, "/primitives/0/kind", "pyramid", "/primitives/0/kind",
     "\"pyramid\" is not one of box, cylinder, cone, sphere"},
    {Doc::Snow, "/primitives/0/texture", "marble", "/primitives/0/texture",
     "\"marble\" is not one of none, windows, asphalt, snow, sand, planks, bricks"},
    {Doc::Snow, "/primitives/0/collider", false, "/primitives/0/surface",
     "a drivable surface must also be a collider"},
    {Doc::Snow, "/primitives/0/size/1", 0, "/primitives/0/size/1", "0 is outside 0.01 to 1000"},
    {Doc::Snow, "/primitives/0/position", json::array({0, 0}), "/primitives/0/position",
     "expected exactly 3 elements, found 2"},
    {Doc::Snow, "/primitives/0/tag", "E1", "/primitives/0/tag",
     "\"E1\" is not one of Untagged, OB, Walls, ED, Gate, Mission"},
    {Doc::Snow, "/sun/direction", json::array({0, 1, 0}), "/sun/direction",
     "the sun must shine downwards (a direction with negative y)"},
    {Doc::Snow, "/fog/density", "thick", "/fog/density", "expected a number, found string"},
    {Doc::Snow, "/primitives/0",
     json{{"kind", "box"},
          {"position", {0, -0.5, 0}},
          {"size", {100, 1, 100}},
          {"colour", "#eef3f7"},
          {"collider", false}},
     "/primitives/0/collider",
     "the ground under the play area has no collider: tanks would fall through it"},
    {Doc::Snow, "/primitives/0/size", json::array({60, 1, 100}), "/primitives",
     "no collider box lies under the whole play area to serve as the ground"},
    {Doc::Snow, "/primitives", json::array(), "/primitives",
     "expected at least 1 element, found 0"},
    {Doc::Snow, "/playArea/max", json::array({-45, 50}), "/playArea",
     "the play area must be at least 20 units across in x and z"},
    // levels/11.json
    {Doc::Level11, "/level", 12, "/level", "this file holds level 11, not 12"},
    {Doc::Level11, "/environment", "city", "/environment",
     "level 11 is played in the snow environment, not city"},
    {Doc::Level11, "/environment", "jungle", "/environment",
     "\"jungle\" is not one of city, snow, arcade"},
    {Doc::Level11, "/enemies/2/slot", 2, "/enemies/2/slot", "slot 2 is already used at /enemies/1"},
    {Doc::Level11, "/enemies/0/slot", 11, "/enemies/0/slot", "11 is outside 1 to 10"},
    {Doc::Level11, "/enemies/1/damagePerHit", 40, "/enemies/1/damagePerHit",
     "the damage per hit of slot 2 in level 11 is fixed at 50; remove this field"},
    {Doc::Level11, "/enemies/2/damagePerHit", nullptr, "/enemies/2",
     "missing required field \"damagePerHit\" (slot 4 in level 11 takes authored damage)"},
    {Doc::Level11, "/enemies/2/damagePerHit", 0, "/enemies/2/damagePerHit",
     "0 is outside 1 to 100"},
    {Doc::Level11, "/enemies/0/healthPickup", json::array({0, 0, 530}), "/enemies/0/healthPickup",
     "slot 1 reveals no health pickup (only a firePickup, in arcade waves)"},
    {Doc::Level11, "/enemies/0/firePickup", json::array({0, 0, 530}), "/enemies/0/firePickup",
     "a firePickup is revealed only in arcade waves (levels above 50)"},
    {Doc::Level11, "/enemies/1/firePickup", json::array({0, 0, 530}), "/enemies/1/firePickup",
     "only slot 1 reveals a firePickup"},
    {Doc::Level11, "/enemies/0/waitForStart", -1, "/enemies/0/waitForStart",
     "-1 is outside 0 to 30"},
    {Doc::Level11, "/enemies/0/patrols", "no", "/enemies/0/patrols",
     "expected true or false, found string"},
    {Doc::Level11, "/enemies/0/pose/position/0", 1e39, "/enemies/0/pose/position/0",
     "1e+39 is outside -5000 to 5000"},
    {Doc::Level11, "/enemies", elevenEnemies(), "/enemies", "expected 0 to 10 elements, found 11"},
    {Doc::Level11, "/tankPosition/yaw", true, "/tankPosition/yaw",
     "expected a number, found boolean"},
    {Doc::Level11, "/tankPosition", nullptr, "/", "missing required field \"tankPosition\""},
    {Doc::Level11, "/tutorial", json{{"setEnemies", true}, {"enemies", {1, 3}}},
     "/tutorial/enemies/1", "this level has no enemy in slot 3"},
    {Doc::Level11, "/tutorial", json{{"setEnemies", true}}, "/tutorial/setEnemies",
     "setEnemies needs a non-empty \"enemies\" list"},
    {Doc::Level11, "/tutorial", json{{"setEnemies", true}, {"enemies", {1, 1}}},
     "/tutorial/enemies/1", "slot 1 is listed twice"},
    {Doc::Level11, "/trucks",
     json::array({json{{"pose", {{"position", {0, 0, 500}}}},
                       {"speed", 8},
                       {"path", json::array({json::array({0, 0, 500})})}}}),
     "/trucks/0/path", "expected at least 2 elements, found 1"},
    {Doc::Level11, "/trucks",
     json::array(
         {json{{"pose", {{"position", {0, 0, 500}}}}, {"speed", 8}, {"path", json::array()}}}),
     "/trucks/0/path", "expected at least 2 elements, found 0"},
    {Doc::Level11, "/waterVolumes",
     json::array({json{{"position", {0, -1, 500}}, {"size", {14, 0, 14}}}}),
     "/waterVolumes/0/size/1", "0 is outside 0.1 to 500"},
    {Doc::Level11, "/pickups",
     json::array({json{{"name", "healthpickup"}, {"position", {0, 0, 490}}},
                  json{{"name", "ammopickup"}, {"position", {5, 0, 490}}}}),
     "/pickups/1/name", "\"ammopickup\" is not one of healthpickup, FlameThrowerPickUp"},
    {Doc::Level11, "/joystickMarkers",
     json::array({json{{"name", "joystickRight"}, {"position", {0, 0, 490}}, {"radius", 3}}}),
     "/joystickMarkers/0/name", "\"joystickRight\" is not one of joystickLeft, joystickStop"},
    {Doc::Level11, "/missionTargets",
     json::array(
         {json{{"pose", {{"position", {0, 0, 540}}}}, {"size", {2, 2, 2}}, {"tag", "Truck"}}}),
     "/missionTargets/0/tag", "\"Truck\" is not one of ED, Mission"},
    {Doc::Level11, "/airstrike", json{{"planeStart", {0, 50, 400}}, {"movePoint", {0, 40, 530}}},
     "/airstrike", "missing required field \"movePoint2\""},
    {Doc::Level11, "/airstrike",
     json{{"planeStart", {0, 50, 400}}, {"movePoint2", {0, 60, 600}}, {"explosion", {0, 0, 530}}},
     "/airstrike", "missing required field \"movePoint\""},
    {Doc::Level11, "/decoyZone", json::object(), "/decoyZone", "unknown field \"decoyZone\""},
    {Doc::Level11, "/objective", "Win", "/objective",
     "an objective panel belongs to arcade waves (levels above 50)"},
    // levels/59.json, an arcade wave
    {Doc::Wave59, "/enemies/1/slot", 0, "/enemies/1/slot", "0 is outside 1 to 10"},
    {Doc::Wave59, "/enemies/2/slot", 1, "/enemies/2/slot", "slot 1 is already used at /enemies/0"},
    {Doc::Wave59, "/enemies",
     json::array({copyOf(Doc::Wave59, "/enemies/0"), copyOf(Doc::Wave59, "/enemies/1")}),
     "/enemies", "the opening of level 59 brings in its first 3 enemies, but the list holds 2"},
    {Doc::Wave59, "/enemies/2/slot", 4, "/enemies",
     "level 59 is won with slots 1 to 3 destroyed, but has no enemy in slot 3"},
    {Doc::Wave59, "/objective", nullptr, "/",
     "missing required field \"objective\" (the wave's objective panel)"},
    // A lesson names only what its level and the HUD have.
    {Doc::Level11, "/tutorial", json{{"setEnemies", false}, {"objects", {{"truck1", "Truck"}}}},
     "/tutorial/objects/truck1", "this level has no object \"Truck\" (it has E1, E2, E4)"},
    {Doc::Level11, "/tutorial", json{{"setEnemies", false}, {"hideInStart", {"Firebtn", "Fire"}}},
     "/tutorial/hideInStart/1",
     "\"Fire\" is not a HUD control (Firebtn, FlameBtn, AirstrikeBtn, ZoomBtn, ViewBtn, "
     "TurretResetBtn, Joystick, TurretArea, PauseBtn)"},
    {Doc::Level11, "/tutorial", json{{"setEnemies", false}, {"hints", {{"zoomHint", "Zoom"}}}},
     "/tutorial/hints/zoomHint",
     "unknown field \"zoomHint\" (joystickAnim, turrentAnim, resetturrentAnim, zoomDemo, "
     "fireThrowerDemo, airstrikePickedTxt, truckDemoTxt, oiltankerDemoTxt, airstrikeHand)"},
    {Doc::Level12, "/tutorial", nullptr, "/",
     "level 12 has a lesson and needs a \"tutorial\" section"},
    {Doc::Level12, "/tutorial",
     json{{"setEnemies", false},
          {"objects", json::object()},
          {"hints", {{"oiltankerDemoTxt", "Destroy the oil tank"}}}},
     "/tutorial/objects", "the lesson of level 12 needs the object \"oilTanks\""},
};

// GoogleTest finds this by argument-dependent lookup and prints the pointer for a failing row;
// without it the row would appear as raw bytes. Several rows share a pointer, such as /tutorial,
// so the row's index in the test name is what tells them apart.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.pointer;
}

// The table's tests register as Table/BrokenDocument, apart from the plain TESTs below that carry
// the same suite name and run once.
class BrokenDocument : public ::testing::TestWithParam<Case> {};

TEST_P(BrokenDocument, GivesOneMessageNamingFilePathAndReason)
{
    const Case& c = GetParam();
    json document = base(c.doc);
    const json::json_pointer at(c.pointer);
    if (c.value.is_null()) {
        // Removal goes through the parent because the member is erased by key. The parent has to
        // be an object: erasing by a string key throws on an array, so a row cannot remove an
        // array element this way.
        document.at(at.parent_pointer()).erase(at.back());
    } else {
        document[at] = c.value;
    }
    try {
        load(c.doc, document);
        FAIL() << "loaded without complaint: " << c.pointer;
    } catch (const DataError& e) {
        EXPECT_EQ(e.file(), fileOf(c.doc));
        EXPECT_EQ(e.path(), c.path);
        EXPECT_EQ(e.reason(), c.reason);
        EXPECT_EQ(std::string(e.what()),
                  std::string(fileOf(c.doc)) + ": " + c.path + ": " + c.reason);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenDocument, ::testing::ValuesIn(kCases));

TEST(BrokenDocument, AValueEqualToItsStatedMinimumOrMaximumLoads)
{
    // Single-precision fields compared as the float they become: 0.1 is 0.1f, not less.
    const std::pair<const char*, json> cases[] = {{"/tanks/0/ammunition/0/reloadTime", 0.1},
                                                  {"/tanks/0/ammunition/0/reloadTime", 60.0},
                                                  {"/tanks/0/barrelRadius", 0.02},
                                                  {"/tanks/0/ammunition/0/explosionRadius", 0.1},
                                                  {"/tanks/0/speed", 0.5}};
    // As a double, 0.1 is slightly less than 0.1f, which is about 0.1000000015, so comparing the
    // double with a float limit would refuse the stated minimum. 0.5 and 60 are exact in both
    // types and check that the limits themselves are included.
    for (const auto& [pointer, value] : cases) {
        json document = base(Doc::Tanks);
        document[json::json_pointer(pointer)] = value;
        EXPECT_NO_THROW(load(Doc::Tanks, document)) << pointer << " = " << value;
    }
}

TEST(BrokenDocument, ABadValueIsQuotedUpToTwoHundredCharacters)
{
    // A long bad word, and a long unknown key (in the reason and in the path).
    const std::string longWord(5000, 'x');
    const std::string longKey(5000, 'k');
    const std::pair<std::string, char> cases[] = {{"/primitives/0/kind", 'x'},
                                                  {"/" + longKey, 'k'}};
    for (const auto& [pointer, letter] : cases) {
        json document = base(Doc::Snow);
        // The letter also picks the edit: x puts the long word into a known field, while k adds
        // the long key with a plain value of 1.
        document[json::json_pointer(pointer)] = letter == 'x' ? json(longWord) : json(1);
        try {
            load(Doc::Snow, document);
            FAIL() << "loaded";
        } catch (const DataError& e) {
            const std::string what = e.what();
            // The first check wants a run of 200 letters followed by the dots, the second rules
            // out a run of 201 anywhere. what() holds path and reason together, so a long key left
            // whole in the path fails too.
            EXPECT_NE(what.find(std::string(200, letter) + "..."), std::string::npos) << what;
            EXPECT_EQ(what.find(std::string(201, letter)), std::string::npos) << what;
        }
    }
}

// A row above proves something only if its unedited document loads; otherwise the error could come
// from the fixture. Level12 is left out, being the level 11 fixture renumbered, while level 12
// also demands a lesson section.
TEST(BrokenDocument, FixturesThemselvesLoad)
{
    for (Doc d : {Doc::Tanks, Doc::Snow, Doc::Level11, Doc::Wave59}) {
        EXPECT_NO_THROW(load(d, base(d))) << fileOf(d);
    }
}

struct TextCase {
    const char* text;
    const char* path;
    // Compared as a prefix, so that a row does not depend on the detail that follows, such as the
    // rest of a syntax error.
    const char* reasonStart;
};

TEST(BrokenText, SyntaxAndDuplicateKeys)
{
    // A million brackets, refused at the 65th level of nesting.
    const std::string deep = "{\"a\": " + std::string(1000000, '[') + std::string(1000000, ']') +
                             "}";
    std::string deepPath = "/a";
    // The object is level 1 and the first bracket, at /a, is level 2, so the 65th level is the
    // 64th bracket. It sits 63 elements below /a, hence 63 rounds, for i from 1 to 63.
    for (int i = 1; i < 64; ++i) {
        deepPath += "/0";
    }
    // A path leads to the repeated key itself, with array positions counted from 0: the second c
    // lies inside element 1 of a. Columns count from 1: in the text with no value after level, the
    // closing brace is character 11.
    const TextCase cases[] = {
        {R"({"level": 11, "level": 12})", "/level", "duplicate key \"level\""},
        {R"({"enemies": [{"slot": 1}, {"slot": 2, "slot": 3}]})", "/enemies/1/slot",
         "duplicate key \"slot\""},
        {R"({"a": [[1, 2], {"b": {"c": 1, "c": 2}}]})", "/a/1/b/c", "duplicate key \"c\""},
        {R"({"level": })", "/", "not valid JSON: parse error at line 1, column 11"},
        {"", "/", "not valid JSON: parse error at line 1, column 1"},
        {R"({"x": 1e999})", "/", "not valid JSON: number overflow"},
        {deep.c_str(), deepPath.c_str(), "nested more than 64 levels deep"},
    };
    for (const TextCase& c : cases) {
        try {
            (void)parseJsonText(c.text, "levels/03.json");
            // ADD_FAILURE lets the loop go on to the remaining texts, where FAIL would leave the
            // test.
            ADD_FAILURE() << "parsed: " << c.text;
        } catch (const DataError& e) {
            EXPECT_EQ(e.file(), "levels/03.json");
            EXPECT_EQ(e.path(), c.path) << c.text;
            EXPECT_EQ(e.reason().rfind(c.reasonStart, 0), 0u) << e.reason();
        }
    }
}

// Repeats count within one object: slot in the second element does not collide with slot in the
// first, although both sit in the same array.
TEST(BrokenText, SameKeyInSeparateObjectsIsFine)
{
    EXPECT_NO_THROW((void)parseJsonText(R"([{"slot": 1}, {"slot": 2}])", "x.json"));
}

} // namespace
} // namespace game
