/*
 * Checks the shipped assets as a whole and the way loading them fails. The first group of tests
 * reads one shared, constant GameData and compares it with rules written out here: environments,
 * win conditions, special targets, damage and arcade waves. The AssetCopy tests instead work on a
 * private copy of the asset tree, spoil one file in it and expect loadGameData to throw a
 * DataError that names that file. The shared data is never changed, so the tests do not depend on
 * their order.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "game/data/DamageTable.h"
#include "game/data/DataError.h"
#include "game/data/GameData.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The shipped data is loaded once; every test below reads it.
const GameData& shipped()
{
    // Loaded on first use. If loading throws, the static stays uninitialised and the next caller
    // tries again, so with broken assets each test that calls this fails by itself.
    static const GameData data = loadGameData(TF_ASSETS_DIR);
    return data;
}

TEST(ShippedAssets, EverythingLoadsAndPassesPlacement)
{
    // Caught here so that the failure shows the file, path and reason of the fault.
    try {
        const GameData& data = shipped();
        EXPECT_EQ(data.levels.size(), std::size_t(kLevelCount));
    } catch (const DataError& e) {
        FAIL() << e.what();
    }
}

TEST(ShippedAssets, TanksAreAGarageOfAtLeastFourWithThreeSecondReloads)
{
    const auto& tanks = shipped().tanks;
    ASSERT_GE(tanks.size(), 4u);
    EXPECT_EQ(tanks.front().price, 0) << "the first tank is the one a new player owns";
    for (const TankData& t : tanks) {
        for (const AmmunitionData& a : t.ammunition) {
            // The reload indicator fills over loadingTime / 3.
            EXPECT_EQ(a.reloadTime, 3.0f) << t.name << " " << a.projectile;
        }
    }
}

TEST(ShippedAssets, EachLevelIsInItsEnvironmentWithItsOwnNumber)
{
    // Levels are looked up by number, counting from 1.
    for (int n = 1; n <= kLevelCount; ++n) {
        const LevelData& level = shipped().level(n);
        EXPECT_EQ(level.number, n);
        EXPECT_EQ(level.environment, environmentForLevel(n)) << "level " << n;
    }
    EXPECT_EQ(shipped().environment(EnvironmentKind::Snow).placement.position, tf::Vec3(0, 0, 500));
    EXPECT_TRUE(shipped().environment(EnvironmentKind::Snow).fallingSnow);
    EXPECT_FALSE(shipped().environment(EnvironmentKind::City).fog.enabled);
}

// Slots whose enemies the win rule of a level needs destroyed.
int slotsToWin(int level)
{
    // The map is filled once by a lambda that is called on the spot, which lets it be const.
    static const std::map<int, int> rules = [] {
        std::map<int, int> r{{1, 1}};
        for (int n : {2, 4, 9, 11, 13, 16, 17, 18, 19, 20, 22, 25, 29, 34, 43, 49}) {
            r[n] = 2;
        }
        for (int n :
             {23, 27, 30, 31, 32, 33, 35, 36, 37, 38, 39, 40, 41, 42, 44, 45, 46, 47, 48, 50}) {
            r[n] = 3;
        }
        // Index 0 belongs to the tenth wave: levels 60 and 70 read waves[0] and need 10 slots,
        // while 51 reads waves[1] and needs 7.
        const int waves[10] = {10, 7, 7, 1, 5, 4, 7, 2, 5, 3}; // by level % 10
        for (int n = 51; n <= 70; ++n) {
            r[n] = waves[n % 10];
        }
        return r;
    }();
    const auto it = rules.find(level);
    return it == rules.end() ? 0 : it->second;
}

TEST(ShippedAssets, EnemiesMatchEachWinRule)
{
    for (int n = 1; n <= kLevelCount; ++n) {
        const LevelData& level = shipped().level(n);
        // For a level with a count of 0 this loop does not run, so such a level passes here
        // without a check.
        for (int slot = 1; slot <= slotsToWin(n); ++slot) {
            EXPECT_NE(level.enemyInSlot(slot), nullptr) << "level " << n << " slot " << slot;
        }
    }
}

TEST(ShippedAssets, SpecialTargetLevelsHoldTheirTargets)
{
    // The levels in these four groups are exactly those up to 50 for which slotsToWin returns 0,
    // so between the two tests each campaign level has its goal checked.
    for (int n : {3, 5, 15}) {
        EXPECT_TRUE(shipped().level(n).airstrike.has_value()) << n;
    }
    for (int n : {5, 15}) {
        EXPECT_TRUE(shipped().level(n).airstrikePickup.has_value()) << n;
    }
    for (int n : {6, 14}) {
        EXPECT_FALSE(shipped().level(n).trucks.empty()) << n;
    }
    for (int n : {7, 8, 10, 12}) {
        EXPECT_FALSE(shipped().level(n).oilTanks.empty()) << n;
    }
    for (int n : {21, 24, 26, 28}) {
        EXPECT_FALSE(shipped().level(n).tents.empty()) << n;
    }
    EXPECT_EQ(shipped().level(1).joystickMarkers.size(), 2u);
    // Fatal if absent, because the next line reads through the optional.
    ASSERT_TRUE(shipped().level(2).tutorial.has_value());
    EXPECT_TRUE(shipped().level(2).tutorial->enemy2Dummy.has_value());
}

TEST(ShippedAssets, ResolvedDamageFollowsTheTable)
{
    for (int n = 1; n <= kLevelCount; ++n) {
        for (const EnemyData& e : shipped().level(n).enemies) {
            const auto fixed = tableDamage(n, e.slot);
            // Damage comes from exactly one source: an enemy the table covers must not carry
            // authored damage, and one it does not cover must.
            EXPECT_EQ(fixed.has_value(), !e.authoredDamage.has_value()) << n << "/" << e.slot;
            if (fixed) {
                EXPECT_EQ(e.damagePerHit, fixed->damagePerHit) << n << "/" << e.slot;
                EXPECT_EQ(e.startHealth, fixed->startHealth) << n << "/" << e.slot;
            }
        }
    }
    // Level 11's slot 1 falls to one hit from 50; its slot 4 takes three hits of 35.
    EXPECT_EQ(shipped().level(11).enemyInSlot(1)->startHealth, 50.0f);
    EXPECT_EQ(shipped().level(11).enemyInSlot(4)->damagePerHit, 35.0f);
}

TEST(ShippedAssets, ArcadeWavesBringTheirEnemiesInOrder)
{
    for (int n = 51; n <= 70; ++n) {
        const LevelData& level = shipped().level(n);
        for (std::size_t i = 0; i < level.enemies.size(); ++i) {
            // Ties list position to slot, so index 0 is slot 1. The next test addresses enemies by
            // index and relies on this.
            EXPECT_EQ(level.enemies[i].slot, int(i) + 1) << "wave " << n;
        }
        EXPECT_TRUE(level.enemyInSlot(1)->firePickup.has_value()) << "wave " << n;
    }
}

// Each wave's enemies, counted and placed as its opening needs: those the wave brings in wait
// outside with their fire held; those it leaves as authored stand ready. Every wave before the
// last has the objective its panel shows.
TEST(ShippedAssets, ArcadeWavesHoldTheirCountsAndStartingEnemies)
{
    struct Wave {
        std::size_t enemies;
        // Zero-based indices into the enemy list, not slots.
        std::vector<std::size_t> present;
    };
    // Starts at level 51, unlike the table in slotsToWin, which is indexed by level % 10. The last
    // entry serves levels 60 and 70: ten enemies, of which indices 7, 8 and 9, slots 8 to 10, are
    // there from the start.
    const Wave period[10] = {{7, {}}, {7, {}},  {1, {0}}, {5, {0}}, {4, {}},
                             {7, {}}, {2, {0}}, {5, {}},  {3, {}},  {10, {7, 8, 9}}};
    for (int n = 51; n <= 70; ++n) {
        const LevelData& level = shipped().level(n);
        // Waves 61 to 70 repeat 51 to 60, so level 63 uses the same entry as 53, a single enemy
        // that is already present.
        const Wave& w = period[(n - 51) % 10];
        // Fatal on a wrong count, because the loop below indexes the list up to the expected
        // number.
        ASSERT_EQ(level.enemies.size(), w.enemies) << "wave " << n;
        for (std::size_t i = 0; i < w.enemies; ++i) {
            const bool present = std::find(w.present.begin(), w.present.end(), i) !=
                                 w.present.end();
            EXPECT_EQ(level.enemies[i].active, present) << "wave " << n << " enemy " << i;
            EXPECT_EQ(level.enemies[i].notShoot, !present) << "wave " << n << " enemy " << i;
        }
        EXPECT_FALSE(level.objective.empty()) << "wave " << n;
    }
}

// A copy of the shipped assets in a temporary directory, one file of which a test breaks.
class AssetCopy : public ::testing::Test {
protected:
    // Process id and test name together make the directory unique, so AssetCopy tests can run in
    // parallel processes. Anything left there by an earlier run is removed first, since copying
    // onto existing files would fail.
    AssetCopy()
        : dir_(fs::temp_directory_path() /
               ("treadfall-data-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        fs::remove_all(dir_);
        fs::copy(TF_ASSETS_DIR, dir_, fs::copy_options::recursive);
    }
    ~AssetCopy() override { fs::remove_all(dir_); }

    // Replaces the whole file; the temporary stream is closed on return, so a following load reads
    // the complete text.
    void write(const std::string& file, const std::string& text)
    {
        std::ofstream(dir_ / file, std::ios::trunc) << text;
    }

    fs::path dir_;
};

TEST_F(AssetCopy, ABrokenLevelStopsTheWholeLoad)
{
    // The text also lacks a start pose and enemies, so the expected message requires the
    // environment to be checked before the loader complains about those.
    write("levels/37.json", R"({"level": 37, "environment": "snow"})");
    try {
        (void)loadGameData(dir_);
        FAIL() << "loaded";
    } catch (const DataError& e) {
        EXPECT_STREQ(e.what(), "levels/37.json: /environment: level 37 is played in the city "
                               "environment, not snow");
    }
}

TEST_F(AssetCopy, AMissingFileIsNamed)
{
    fs::remove(dir_ / "environments/arcade.json");
    try {
        (void)loadGameData(dir_);
        FAIL() << "loaded";
    } catch (const DataError& e) {
        EXPECT_EQ(e.file(), "environments/arcade.json");
        // A fault of the file as a whole has no place inside the document, so its path is the
        // root.
        EXPECT_EQ(e.path(), "/");
        // Only the start is compared; the rest of the reason is left open.
        EXPECT_EQ(e.reason().rfind("cannot open ", 0), 0u) << e.reason();
    }
}

// A file that cannot be read as text is named with what is wrong with it, not as bad JSON.
TEST_F(AssetCopy, AFileThatCannotBeReadAsTextIsNamed)
{
    struct Case {
        const char* file;
        // Receives the full path of the copied file and puts something unreadable in its place.
        std::function<void(const fs::path&)> spoil;
        // The expected reason is this text, the file's full path, then reasonEnd.
        const char* reasonStart;
        const char* reasonEnd;
    };
    const Case cases[] = {
        {"levels/09.json",
         [](const fs::path& p) {
             fs::remove(p);
             fs::create_directory(p);
         },
         "", " is not a regular file"},
        {"tanks.json",
         [](const fs::path& p) {
             fs::remove(p);
             // Opening a FIFO for reading normally waits for a writer, so a loader that opened it
             // before looking at the file type could hang here.
             ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0);
         },
         "", " is not a regular file"},
        // Opens like a file but fails on the first read.
        {"levels/02.json",
         [](const fs::path& p) {
             fs::remove(p);
             // On Linux this passes for a regular file, but a read at offset 0 fails because
             // nothing is mapped at that address. The expected message names the link, not its
             // target.
             fs::create_symlink("/proc/self/mem", p);
         },
         "cannot read ", ": Input/output error"},
        // Sparse, so it takes no disk space.
        {"environments/snow.json", [](const fs::path& p) { fs::resize_file(p, 64u << 20); }, "",
         " is larger than 16 MiB, the most a data file may hold"},
    };
    for (const Case& c : cases) {
        // Each row needs a sound tree again, or the fault of an earlier row could be the one
        // reported. Removing it first also clears the directory, FIFO or link that was put in.
        fs::remove_all(dir_);
        fs::copy(TF_ASSETS_DIR, dir_, fs::copy_options::recursive);
        c.spoil(dir_ / c.file);
        try {
            (void)loadGameData(dir_);
            ADD_FAILURE() << "loaded with a spoilt " << c.file;
        } catch (const DataError& e) {
            EXPECT_EQ(e.file(), c.file);
            EXPECT_EQ(e.path(), "/");
            EXPECT_EQ(e.reason(), c.reasonStart + (dir_ / c.file).string() + c.reasonEnd);
        }
    }
}

// The start is about 105 units from the enemy, so the distance rule cannot be what refuses it.
// Level 4 needs two slots to be won and this text holds one, yet the error must point at the
// position, so the placement fault has to be the one reported.
TEST_F(AssetCopy, AnEnemyMovedIntoABuildingIsCaught)
{
    // Level 4 is in the city, whose block at (22.5, 22.5) is built over.
    write("levels/04.json", R"({"level": 4, "environment": "city",
        "tankPosition": {"position": [0, 0, -80]},
        "enemies": [{"slot": 1, "pose": {"position": [22.5, 0, 22.5]}, "waitForStart": 3,
                     "rangeRadius": 40, "patrols": false}]})");
    try {
        (void)loadGameData(dir_);
        FAIL() << "loaded";
    } catch (const DataError& e) {
        EXPECT_EQ(e.file(), "levels/04.json");
        EXPECT_EQ(e.path(), "/enemies/0/pose/position");
    }
}

} // namespace
} // namespace game
