/*
 * Checks that GameState reads and writes the saved game under fixed keys in tf::Prefs. The keys
 * and value kinds are spelled out as literals here, because existing saves depend on them and a
 * renamed constant must not change them unnoticed. Each test starts with an empty store in memory,
 * calls setters or writes raw values, and reads the other side. Further tests cover absent and
 * malformed values, the limits of the coin balance and the defaults of a first start.
 */
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/state/GameState.h"
#include "game/state/StateKeys.h"
#include "platform/store/Prefs.h"

namespace {

using game::GameState;
using tf::PrefKind;
using tf::Prefs;

class GameStateTest : public testing::Test {
protected:
    void SetUp() override { Prefs::installInMemory(); }
    // The store is shared by the whole process, so it is taken out again rather than left for
    // whichever test comes next.
    void TearDown() override { Prefs::install(nullptr); }
};

TEST_F(GameStateTest, ComputedKeysHaveTheirExactTexts)
{
    // The number is appended without padding, so level 12 gives "Level12" and level 0 gives
    // "Level0".
    EXPECT_EQ(game::keys::level(12), "Level12");
    EXPECT_EQ(game::keys::level(0), "Level0");
    EXPECT_EQ(game::keys::level(60), "Level60");
    EXPECT_EQ(game::keys::tankOwned(3), "T3");
    EXPECT_EQ(game::keys::unlockedFlag(0), "UnlockedFlag0");
    EXPECT_EQ(game::keys::unlockedFlag(10), "UnlockedFlag10");
}

// Each setter must land under the literal key, with the kind the rest of the game reads.
struct Written {
    const char* key;
    PrefKind kind;
    // Calls one setter with a sample value; the value itself is not compared, only the kind it
    // leaves under the key.
    std::function<void()> write;
};

TEST_F(GameStateTest, SettersWriteTheLiteralKeyWithItsKind)
{
    const std::vector<Written> cases = {
        {"Coins", PrefKind::Int, [] { GameState::setCoins(500); }},
        {"OpenedLevel", PrefKind::Int, [] { GameState::setOpenedLevel(51); }},
        {"Level7", PrefKind::Int, [] { GameState::setLevelCompleted(7); }},
        {"Tank", PrefKind::Int, [] { GameState::setTank(2); }},
        {"T4", PrefKind::Int, [] { GameState::setTankOwned(4); }},
        {"flag", PrefKind::Int, [] { GameState::setSelectedFlag(3); }},
        {"UnlockedFlag2", PrefKind::Int, [] { GameState::setFlagUnlocked(2); }},
        {"firethrower", PrefKind::Int, [] { GameState::setFirethrower(25); }},
        {"FirstTimeFire", PrefKind::Int, [] { GameState::setFirstTimeFire(); }},
        {"DoubleHealth", PrefKind::Int, [] { GameState::setDoubleHealth(); }},
        {"dummyfire", PrefKind::Int, [] { GameState::setDummyfire(); }},
        {"Day", PrefKind::Int, [] { GameState::setDay(2); }},
        {"PlayDate", PrefKind::String, [] { GameState::setPlayDate(game::PlayDate::now()); }},
        {"Rated", PrefKind::Int, [] { GameState::setRated(); }},
        {"Sound", PrefKind::Float, [] { GameState::setSound(0.3f); }},
        {"SFX", PrefKind::Float, [] { GameState::setSfx(0.6f); }},
    };
    for (const Written& c : cases) {
        // A new store for each case, so the kind found can only come from the setter just called.
        Prefs::installInMemory();
        c.write();
        EXPECT_EQ(Prefs::current().kindOf(c.key), c.kind) << c.key;
    }
}

// Ties a flag's raw key to its reader and its setter, so the loop can plant odd values under the
// key and see what the reader makes of them.
struct FlagAccess {
    std::string key;
    std::function<bool()> isSet;
    std::function<void()> set;
};

TEST_F(GameStateTest, FlagsCountOnlyTheValueOne)
{
    const std::vector<FlagAccess> flags = {
        {"Level10", [] { return GameState::levelCompleted(10); },
         [] { GameState::setLevelCompleted(10); }},
        {"T1", [] { return GameState::tankOwned(1); }, [] { GameState::setTankOwned(1); }},
        {"UnlockedFlag0", [] { return GameState::flagUnlocked(0); },
         [] { GameState::setFlagUnlocked(0); }},
        {"FirstTimeFire", GameState::firstTimeFire, GameState::setFirstTimeFire},
        {"DoubleHealth", GameState::doubleHealth, GameState::setDoubleHealth},
        {"dummyfire", GameState::dummyfire, GameState::setDummyfire},
        {"Rated", GameState::rated, GameState::setRated},
    };
    for (const FlagAccess& f : flags) {
        EXPECT_FALSE(f.isSet()) << f.key << " absent";
        Prefs::setInt(f.key, 2);
        EXPECT_FALSE(f.isSet()) << f.key << " = 2";
        // The text "1" is not the number 1, so the flag still reads as unset.
        Prefs::setString(f.key, "1");
        EXPECT_FALSE(f.isSet()) << f.key << " = \"1\"";
        // The setter runs over the text left by the line before and has to replace both its value
        // and its kind.
        f.set();
        EXPECT_TRUE(f.isSet()) << f.key;
        EXPECT_EQ(Prefs::getInt(f.key), 1) << f.key;
    }
}

TEST_F(GameStateTest, AbsentKeysReadAsTheTableSays)
{
    EXPECT_EQ(GameState::coins(), 0);
    EXPECT_EQ(GameState::openedLevel(), 0);
    EXPECT_FALSE(GameState::levelCompleted(0));
    // tank() gives 0 both for an absent key and for a stored 0, so hasTank() is what tells them
    // apart.
    EXPECT_FALSE(GameState::hasTank());
    EXPECT_EQ(GameState::tank(), 0);
    EXPECT_FALSE(GameState::hasSelectedFlag());
    // The selected flag is the exception among these numbers: absent, it reads as 1 and not 0.
    EXPECT_EQ(GameState::selectedFlag(), 1);
    EXPECT_EQ(GameState::firethrower(), 0);
    EXPECT_EQ(GameState::day(), 0);
    EXPECT_FALSE(GameState::hasPlayDate());
    EXPECT_EQ(GameState::playDate(), std::nullopt);
    EXPECT_FALSE(GameState::hasSfx());
    EXPECT_EQ(GameState::sound(), 0.0f);
    EXPECT_EQ(GameState::name(), "");
    // Reading never writes: a store read from top to bottom is still empty.
    EXPECT_FALSE(Prefs::hasKey("flag"));
    EXPECT_FALSE(Prefs::hasKey("Coins"));
}

TEST_F(GameStateTest, CoinAdditionsSaturateInsteadOfWrapping)
{
    constexpr int most = std::numeric_limits<int>::max();
    struct Case {
        int balance;
        int delta;
        int expected;
    };
    // The sum has to be held within 0 and the largest int. For example, most - 100 plus 500 would
    // pass the limit by 400 and gives most, while most - 500 plus 500 meets it exactly. At the
    // lower end 999 - 1000 would be -1 and gives 0. The last case adds the smallest int, which has
    // no positive counterpart in int.
    const Case cases[] = {{most, 500, most},
                          {most - 100, 500, most},
                          {most - 500, 500, most},
                          {1000, -1000, 0},
                          {999, -1000, 0},
                          {0, most, most},
                          {500, std::numeric_limits<int>::min(), 0}};
    for (const Case& c : cases) {
        GameState::setCoins(c.balance);
        // addCoins returns the balance it has stored, so the result and a new read must agree.
        EXPECT_EQ(GameState::addCoins(c.delta), c.expected) << c.balance << " + " << c.delta;
        EXPECT_EQ(GameState::coins(), c.expected) << c.balance << " + " << c.delta;
    }
}

TEST_F(GameStateTest, StoredFlagNumberIsReadAsIs)
{
    // No flag has been unlocked in this store, and still 4 comes back: the reader does not check
    // the number against the unlocked ones.
    GameState::setSelectedFlag(4);
    EXPECT_EQ(GameState::selectedFlag(), 4);
}

TEST_F(GameStateTest, PlayDateReadsBackTheInstantItWrote)
{
    const game::PlayInstant visit = game::PlayDate::now();
    GameState::setPlayDate(visit);
    EXPECT_EQ(Prefs::getString("PlayDate"), game::PlayDate::encode(visit));
    EXPECT_EQ(GameState::playDate(), visit);

    // Text that cannot be decoded still counts as present, so hasPlayDate() is true while
    // playDate() is empty. A caller must check the second before using the date.
    Prefs::setString("PlayDate", "yesterday");
    EXPECT_TRUE(GameState::hasPlayDate());
    EXPECT_EQ(GameState::playDate(), std::nullopt);
}

TEST_F(GameStateTest, FirstStartDefaultsOnAFreshInstall)
{
    GameState::writeFirstStartDefaults();
    EXPECT_EQ(Prefs::getFloat("Sound"), 0.5f);
    EXPECT_EQ(Prefs::getFloat("SFX"), 0.5f);
    // The kind is checked as well, since an absent tank would read as 0 too.
    EXPECT_EQ(Prefs::current().kindOf("Tank"), PrefKind::Int);
    EXPECT_EQ(Prefs::getInt("Tank"), 0);
    EXPECT_EQ(Prefs::getInt("T1"), 1);
    // These keys must stay absent, since their readers already supply a value when nothing is
    // stored.
    for (const char* untouched : {"Coins", "OpenedLevel", "flag", "Day", "PlayDate", "T2",
                                  "firethrower", "Rated", "Name"}) {
        EXPECT_FALSE(Prefs::hasKey(untouched)) << untouched;
    }
}

TEST_F(GameStateTest, FirstStartDefaultsKeepWhatIsThere)
{
    Prefs::setFloat("SFX", 0.2f);
    Prefs::setFloat("Sound", 0.9f);
    Prefs::setInt("Tank", 2);
    GameState::writeFirstStartDefaults();
    EXPECT_EQ(Prefs::getFloat("SFX"), 0.2f);
    EXPECT_EQ(Prefs::getFloat("Sound"), 0.9f);
    EXPECT_EQ(Prefs::getInt("Tank"), 2);
    // "T1" is written only along with a missing "Tank"; a player who already has a tank selected
    // is given nothing.
    EXPECT_FALSE(Prefs::hasKey("T1"));
}

TEST_F(GameStateTest, MissingSfxResetsSoundToo)
{
    // "SFX" alone marks settings as never initialised, so a stray "Sound" is overwritten.
    Prefs::setFloat("Sound", 0.9f);
    // With "SFX" absent both volumes are written, so the 0.9 above does not survive; in the test
    // before, a stored "SFX" protected them.
    GameState::writeFirstStartDefaults();
    EXPECT_EQ(Prefs::getFloat("Sound"), 0.5f);
    EXPECT_EQ(Prefs::getFloat("SFX"), 0.5f);
}

} // namespace
