/*
 * Checks the meaning of the typed preference calls: what a key reads as through every getter after
 * a given series of writes. A table of cases is run twice, once on a memory store and once on a
 * file that is closed and reopened, and expectReads makes the same checks in both. Separate tests
 * cover refused values, ints kept between reads, and the static Prefs calls, which go to one store
 * shared by the process. That shared store is why the last fixture uninstalls it after each test.
 */
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/EngineLog.h"
#include "platform/store/Prefs.h"
#include "platform/store/PrefsStore.h"
#include "platform/store/StoreTestSupport.h"

namespace {

using tf::PrefKind;
using tf::PrefsStore;

// What one key reads as, through every typed getter.
struct Expected {
    // Empty means the key is absent. The other defaults are each type's zero, so a case can write
    // {} for a key that must not exist.
    std::optional<PrefKind> kind;
    int asInt = 0;
    float asFloat = 0.0f;
    std::string asString;
};

// This helper and the two after it fill in one getter's value and leave the others at zero, since
// no getter converts: an int of 1500 reads as 0.0 and as empty text.
Expected intValue(int v)
{
    return {PrefKind::Int, v, 0.0f, ""};
}

Expected floatValue(float v)
{
    return {PrefKind::Float, 0, v, ""};
}

Expected stringValue(const std::string& v)
{
    return {PrefKind::String, 0, 0.0f, v};
}

// One series of writes, the single key to look at afterwards and what it must read as. The name
// becomes part of the test's name, so it has to be unique and plain.
struct StoreCase {
    const char* name;
    std::function<void(PrefsStore&)> write;
    std::string key;
    Expected expected;
};

// Quotes, a statement, a comment sign and wildcards: such a key works only if it is passed to
// SQLite as a value and compared exactly, never pasted into SQL or used as a pattern.
const std::string trickyKey = "Ключ 'single' \"double\"; DROP TABLE prefs; --\t%_*?";
const std::string trickyValue = "ü ∑ 🙂 'it''s' \"q\" \\ %s \n end";
// The length is given because a string built from the literal alone would end at the zero byte and
// hold just "a".
const std::string withNul("a\0b", 3);
// 4 << 20 is 4,194,304 bytes. These constants must stay above storeCases, which copies them while
// it is being initialized.
const std::string large(4 << 20, 'x');

const std::vector<StoreCase> storeCases = {
    // Absent keys read as each type's zero.
    {"Absent", [](PrefsStore&) {}, "Coins", {}},
    {"Int", [](PrefsStore& s) { s.setInt("Coins", 1500); }, "Coins", intValue(1500)},
    {"IntMin", [](PrefsStore& s) { s.setInt("K", std::numeric_limits<int>::min()); }, "K",
     intValue(std::numeric_limits<int>::min())},
    {"IntMax", [](PrefsStore& s) { s.setInt("K", std::numeric_limits<int>::max()); }, "K",
     intValue(std::numeric_limits<int>::max())},
    {"Float", [](PrefsStore& s) { s.setFloat("Sound", 0.3f); }, "Sound", floatValue(0.3f)},
    {"FloatTiny", [](PrefsStore& s) { s.setFloat("K", std::numeric_limits<float>::denorm_min()); },
     "K", floatValue(std::numeric_limits<float>::denorm_min())},
    {"FloatInfinity",
     [](PrefsStore& s) { s.setFloat("K", -std::numeric_limits<float>::infinity()); }, "K",
     floatValue(-std::numeric_limits<float>::infinity())},
    // A float that happens to be whole is still a float, not an int.
    {"FloatWhole", [](PrefsStore& s) { s.setFloat("K", 2.0f); }, "K", floatValue(2.0f)},
    {"String", [](PrefsStore& s) { s.setString("Name", "Ada"); }, "Name", stringValue("Ada")},
    // Digits in a string are text: no getter converts between kinds.
    {"StringOfDigits", [](PrefsStore& s) { s.setString("K", "42"); }, "K", stringValue("42")},
    {"EmptyStringIsPresent", [](PrefsStore& s) { s.setString("K", ""); }, "K", stringValue("")},
    {"OverwriteSameKind",
     [](PrefsStore& s) {
         s.setInt("Coins", 1);
         s.setInt("Coins", 2);
     },
     "Coins", intValue(2)},
    {"IntReplacedByString",
     [](PrefsStore& s) {
         // After the change of kind, getInt must give 0 and not the old 5: a key has one value of
         // one kind, not one for each kind.
         s.setInt("K", 5);
         s.setString("K", "five");
     },
     "K", stringValue("five")},
    {"StringReplacedByFloat",
     [](PrefsStore& s) {
         s.setString("K", "x");
         s.setFloat("K", 0.75f);
     },
     "K", floatValue(0.75f)},
    {"FloatReplacedByInt",
     [](PrefsStore& s) {
         s.setFloat("K", 0.75f);
         s.setInt("K", 3);
     },
     "K", intValue(3)},
    // Keys compare byte for byte: case and prefixes make other keys.
    {"KeysAreCaseSensitive", [](PrefsStore& s) { s.setInt("coins", 9); }, "Coins", {}},
    {"PrefixIsAnotherKey", [](PrefsStore& s) { s.setInt("Level1", 1); }, "Level10", {}},
    {"QuotesAndUnicode", [](PrefsStore& s) { s.setString(trickyKey, trickyValue); }, trickyKey,
     stringValue(trickyValue)},
    {"EmptyKey", [](PrefsStore& s) { s.setInt("", 4); }, "", intValue(4)},
    {"EmbeddedNul", [](PrefsStore& s) { s.setString("K", withNul); }, "K", stringValue(withNul)},
    {"LargeValue", [](PrefsStore& s) { s.setString("K", large); }, "K", stringValue(large)},
    {"Deleted",
     [](PrefsStore& s) {
         s.setInt("K", 1);
         s.deleteKey("K");
     },
     "K",
     {}},
    {"DeleteAbsentKeyIsHarmless", [](PrefsStore& s) { s.deleteKey("K"); }, "K", {}},
};

// Asks every getter, not just the one matching the kind written, so a leftover or converted value
// shows up whichever way the key is read.
void expectReads(PrefsStore& store, const std::string& key, const Expected& want)
{
    EXPECT_EQ(store.hasKey(key), want.kind.has_value());
    EXPECT_EQ(store.kindOf(key), want.kind);
    EXPECT_EQ(store.getInt(key), want.asInt);
    // Bitwise, so -0.0, infinities and the smallest denormal are checked exactly.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store.getFloat(key)),
              std::bit_cast<std::uint32_t>(want.asFloat));
    // The size is checked first, so a text cut at a zero byte shows both lengths. Comparing inside
    // EXPECT_TRUE keeps a mismatch in the large value from printing megabytes.
    const std::string text = store.getString(key);
    EXPECT_EQ(text.size(), want.asString.size());
    EXPECT_TRUE(text == want.asString);
}

class PrefsStoreCase : public testing::TestWithParam<StoreCase> {
protected:
    storetest::TempDir dir;
};

TEST_P(PrefsStoreCase, ReadsBackInMemory)
{
    auto store = PrefsStore::inMemory();
    GetParam().write(*store);
    expectReads(*store, GetParam().key, GetParam().expected);
}

TEST_P(PrefsStoreCase, ReadsBackAfterReopeningTheFile)
{
    const auto file = dir / "prefs.sqlite";
    {
        auto opened = tf::Prefs::open(file);
        ASSERT_EQ(opened.message, "");
        GetParam().write(*opened.store);
        // Read once before closing and again after reopening, which tells a wrong write from one
        // that did not reach the file.
        expectReads(*opened.store, GetParam().key, GetParam().expected);
    }
    auto reopened = tf::Prefs::open(file);
    ASSERT_EQ(reopened.message, "");
    expectReads(*reopened.store, GetParam().key, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Semantics, PrefsStoreCase, testing::ValuesIn(storeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsStore, NaNIsRefusedWithOneLineAndTheOldValueKept)
{
    auto store = PrefsStore::inMemory();
    store->setFloat("Sound", 0.5f);
    tf::EngineLog::setEcho(false);
    tf::EngineLog::clear();
    // SQLite turns a bound NaN into NULL, which the table's NOT NULL column would reject, so the
    // value has to be refused and the 0.5 left in place.
    store->setFloat("Sound", std::numeric_limits<float>::quiet_NaN());
    // Echo is shared by the process, so it is back on before an ASSERT can end the test.
    tf::EngineLog::setEcho(true);
    EXPECT_EQ(store->getFloat("Sound"), 0.5f);
    ASSERT_EQ(tf::EngineLog::lines().size(), 1u);
    EXPECT_NE(tf::EngineLog::lines()[0].find("Sound"), std::string::npos);
}

TEST(PrefsStore, ManyKeysStayApart)
{
    auto store = PrefsStore::inMemory();
    for (int n = 0; n <= 70; ++n) {
        // Each key holds its own number, so a mix-up such as Level1 answering for Level10 gives a
        // wrong value.
        store->setInt("Level" + std::to_string(n), n);
    }
    for (int n = 0; n <= 70; ++n) {
        EXPECT_EQ(store->getInt("Level" + std::to_string(n)), n);
    }
}

// Reads of ints are kept between writes; each way the file changes must show in the next read.
TEST(PrefsStore, ReadsFollowEveryWayTheFileChanges)
{
    auto store = PrefsStore::inMemory();
    store->setInt("OpenedLevel", 4);
    // These two reads matter for what follows: they give the store a value for each key that the
    // next writes must replace.
    ASSERT_EQ(store->getInt("OpenedLevel"), 4);
    ASSERT_EQ(store->getInt("Coins"), 0); // a missing key is read (and kept) too

    store->setInt("OpenedLevel", 5);
    store->setInt("Coins", 500);
    EXPECT_EQ(store->getInt("OpenedLevel"), 5);
    EXPECT_EQ(store->getInt("Coins"), 500);

    store->deleteKey("Coins");
    EXPECT_EQ(store->getInt("Coins"), 0);

    store->setString("OpenedLevel", "six");
    // The write was made through another setter, yet it must still drop the int kept for this key;
    // a stale 5 here would be wrong.
    EXPECT_EQ(store->getInt("OpenedLevel"), 0);
    store->setInt("OpenedLevel", 6);
    EXPECT_EQ(store->getInt("OpenedLevel"), 6);

    // A batch that throws takes back what it wrote, including what was read inside it.
    EXPECT_THROW(store->batch([&] {
        store->setInt("OpenedLevel", 7);
        EXPECT_EQ(store->getInt("OpenedLevel"), 7);
        throw std::runtime_error("stop");
    }),
                 std::runtime_error);
    // The 7 was read inside the batch and may have been kept then. After the rollback the answer
    // must be the 6 written before it.
    EXPECT_EQ(store->getInt("OpenedLevel"), 6);

    // More keys than are kept at once.
    for (int n = 0; n < 20; ++n) {
        store->setInt("Level" + std::to_string(n), n);
        EXPECT_EQ(store->getInt("Level" + std::to_string(n)), n);
    }
    // Runs after all twenty writes, when early keys may have given up their place to later ones
    // and must be read from the database again.
    for (int n = 0; n < 20; ++n) {
        EXPECT_EQ(store->getInt("Level" + std::to_string(n)), n);
    }
}

class ProcessPrefs : public testing::Test {
protected:
    // Runs before the members are destroyed, so a file store is closed before its directory is
    // removed.
    void TearDown() override { tf::Prefs::install(nullptr); }
    storetest::TempDir dir;
};

TEST_F(ProcessPrefs, StaticCallsReachTheInstalledStore)
{
    auto& first = tf::Prefs::installInMemory();
    tf::Prefs::setInt("Coins", 10);
    EXPECT_EQ(first.getInt("Coins"), 10);

    // A fresh store replaces the old one entirely, which is what keeps tests apart.
    auto previous = tf::Prefs::install(tf::PrefsStore::inMemory());
    // install hands the old store back to the caller. Holding it in previous keeps first pointing
    // at a live object for this comparison.
    EXPECT_EQ(previous.get(), &first);
    EXPECT_FALSE(tf::Prefs::hasKey("Coins"));
}

TEST_F(ProcessPrefs, UseFileInstallsTheFileStore)
{
    const auto file = dir / "sub" / "dir" / "prefs.sqlite";
    auto& store = tf::Prefs::useFile(file);
    EXPECT_EQ(store.file(), file);
    tf::Prefs::setString("Name", "Ada");
    // The returned store is not kept, so it is destroyed here and the file is closed before it is
    // opened again.
    tf::Prefs::install(nullptr);

    auto reopened = tf::Prefs::open(file);
    EXPECT_EQ(reopened.store->getString("Name"), "Ada");
}

TEST_F(ProcessPrefs, WithNothingInstalledAnEmptyMemoryStoreServes)
{
    // Taking the store away does not leave the static calls without one: reads still answer with
    // zero, and current gives a store that has no file.
    tf::Prefs::install(nullptr);
    EXPECT_EQ(tf::Prefs::getInt("Coins"), 0);
    EXPECT_TRUE(tf::Prefs::current().inMemoryOnly());
}

} // namespace
