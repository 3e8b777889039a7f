/*
 * Checks what opening a preferences file does with each state the file can be in: missing rows
 * aside, it is either a usable store, which opens without a message, or something else, which is
 * moved aside whole while an empty store takes its place. Each damage case builds one bad file and
 * a single parameterized test runs them all through the same steps: keep the bytes, open, find the
 * moved file, compare, write and reopen. The remaining tests cover files that must not count as
 * damage, and the naming rules of FileAside with a fixed time.
 */
#include <chrono>
#include <cstdlib>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include "platform/store/FileAside.h"
#include "platform/store/PrefsFile.h"
#include "platform/store/StoreTestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono;
using storetest::readAll;
using storetest::writeAll;

// Builds a database file from SQL, in rollback-journal mode so that all of it is in one file.
void makeDatabase(const fs::path& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

void makeValidStore(const fs::path& file, int rows)
{
    // One transaction around all the inserts spares SQLite a commit for each row.
    std::string sql = "BEGIN;" + std::string(tf::PrefsStore::schema) + ";";
    for (int n = 0; n < rows; ++n) {
        // Row n holds 200 copies of one letter, 'a' moved on by n modulo 26, so the value of a key
        // can be foretold: Key2 holds 200 times 'c'.
        sql += "INSERT INTO prefs VALUES ('Key" + std::to_string(n) + "', 'string', '" +
               std::string(200, static_cast<char>('a' + n % 26)) + "');";
    }
    makeDatabase(file, sql + "COMMIT;");
}

std::vector<fs::path> filesIn(const fs::path& dir)
{
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename());
    }
    return names;
}

struct DamageCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::function<void(const fs::path&)> make;
};

const std::vector<DamageCase> damageCases = {
    {"NotADatabase",
     [](const fs::path& f) {
         std::string text;
         // Repeated to about 11 KB, so the file is longer than a database header and fails on its
         // content, not on its size.
         for (int n = 0; n < 300; ++n) {
             text += "these are not the bytes of a database\n";
         }
         writeAll(f, text);
     }},
    {"SomeoneElsesDatabase",
     [](const fs::path& f) {
         // A sound SQLite file, but with no prefs table: it must be put aside, not adopted by
         // adding a table to it.
         makeDatabase(f, "CREATE TABLE scores(name TEXT, points INTEGER);"
                         "INSERT INTO scores VALUES ('a', 1);");
     }},
    {"PrefsTableWithOtherColumns",
     [](const fs::path& f) {
         makeDatabase(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                         "INSERT INTO prefs VALUES ('Coins', 5);");
     }},
    {"ViewNamedPrefs",
     [](const fs::path& f) { makeDatabase(f, "CREATE VIEW prefs AS SELECT 1 AS key;"); }},
    {"TriggerThatDropsWrites",
     [](const fs::path& f) {
         // The table itself is right, yet every inserted row would be deleted at once, so looking
         // at the table's columns alone would miss it.
         makeDatabase(f, std::string(tf::PrefsStore::schema) +
                             "; CREATE TRIGGER drop_all AFTER INSERT ON prefs "
                             "BEGIN DELETE FROM prefs; END;");
     }},
    {"PrefsTableWithAnExtraConstraint",
     [](const fs::path& f) {
         // Has the right columns, but values from 1000 up would be refused, so a later write of
         // 1500 coins would fail.
         makeDatabase(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL "
                         "CHECK (kind IN ('int','float','string')), value NOT NULL "
                         "CHECK (value < 1000));");
     }},
    {"PrefsTableWithAnIndex",
     [](const fs::path& f) {
         // The unique index would forbid two keys with equal values, such as two levels both set
         // to 1.
         makeDatabase(f, std::string(tf::PrefsStore::schema) +
                             "; CREATE UNIQUE INDEX one_value ON prefs(value);");
     }},
    {"DamagedPage",
     [](const fs::path& f) {
         makeValidStore(f, 300);
         std::string bytes = readAll(f);
         // Makes sure the page overwritten below exists and is not the last one, given pages of
         // 4096 bytes.
         ASSERT_GT(bytes.size(), 4u * 4096u);
         // Overwrites bytes 8192 to 12287, the third page. The first page with the header stays
         // intact, so the file still looks like a database at its start.
         for (std::size_t i = 2 * 4096; i < 3 * 4096; ++i) {
             bytes[i] = static_cast<char>(0xAB);
         }
         writeAll(f, bytes);
     }},
    {"TruncatedDatabase",
     [](const fs::path& f) {
         makeValidStore(f, 300);
         const std::string bytes = readAll(f);
         // The header survives in the first half and still describes the full length.
         writeAll(f, bytes.substr(0, bytes.size() / 2));
     }},
};

class PrefsRecovery : public testing::TestWithParam<DamageCase> {
protected:
    storetest::TempDir dir;
};

TEST_P(PrefsRecovery, BadFileIsKeptAsideAndAnEmptyStoreStarts)
{
    const auto file = dir / "prefs.sqlite";
    GetParam().make(file);
    // Taken before the open, since the file at this path is a different one afterwards.
    const std::string oldBytes = readAll(file);
    const auto before = system_clock::now();

    auto opened = tf::PrefsFile::open(file);
    const auto after = system_clock::now();

    // Exactly one file sits beside the new store, named for the moment it was moved.
    std::vector<fs::path> aside;
    for (const auto& name : filesIn(dir.path())) {
        // The prefix would also match a log moved along with the file, so a count of one means the
        // file went alone.
        if (name.string().starts_with("prefs.sqlite.corrupt-")) {
            aside.push_back(name);
        }
    }
    ASSERT_EQ(aside.size(), 1u);
    const std::string name = aside[0].string();
    ASSERT_TRUE(std::regex_match(name, std::regex(R"(prefs\.sqlite\.corrupt-\d{8}T\d{6}Z)")))
        << name;
    // The stamp is 16 characters long: eight digits, T, six digits and Z. Fixed width makes
    // comparing text the same as comparing times, and both bounds are cut to whole seconds in the
    // same way.
    const std::string stamp = name.substr(name.size() - 16);
    EXPECT_GE(stamp, tf::FileAside::utcStamp(before));
    EXPECT_LE(stamp, tf::FileAside::utcStamp(after));
    EXPECT_TRUE(readAll(dir / name) == oldBytes);

    EXPECT_NE(opened.message.find(file.string()), std::string::npos) << opened.message;
    EXPECT_NE(opened.message.find(name), std::string::npos) << opened.message;
    EXPECT_EQ(opened.message.find('\n'), std::string::npos);

    // The new store is a real file again and empty.
    ASSERT_FALSE(opened.store->inMemoryOnly());
    // Coins comes from the case with other columns and Key0 from the cases built on a valid store;
    // neither may leak into the new one.
    EXPECT_FALSE(opened.store->hasKey("Coins"));
    EXPECT_FALSE(opened.store->hasKey("Key0"));
    opened.store->setInt("Coins", 77);
    // Closes the store first, so the value read next comes from the file.
    opened.store.reset();
    auto reopened = tf::PrefsFile::open(file);
    EXPECT_EQ(reopened.message, "");
    EXPECT_EQ(reopened.store->getInt("Coins"), 77);
}

INSTANTIATE_TEST_SUITE_P(Damage, PrefsRecovery, testing::ValuesIn(damageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsFile, EmptyFileIsANewStoreNotDamage)
{
    storetest::TempDir dir;
    const auto file = dir / "prefs.sqlite";
    writeAll(file, "");
    auto opened = tf::PrefsFile::open(file);
    EXPECT_EQ(opened.message, "");
    EXPECT_FALSE(opened.store->inMemoryOnly());
    // Either the database alone, or with its -wal and -shm files, three in all. A file moved aside
    // would make one more.
    EXPECT_EQ(filesIn(dir.path()).size(), 1u + (fs::exists(dir / "prefs.sqlite-wal") ? 2u : 0u));
}

TEST(PrefsFile, ATableMadeFromTheDocumentedStatementInAShellOpens)
{
    storetest::TempDir dir;
    const auto file = dir / "prefs.sqlite";
    // SQLite keeps the text of a CREATE TABLE with its spacing and line breaks, so the check on
    // opening has to accept a table typed in this layout.
    makeDatabase(file, "CREATE TABLE IF NOT EXISTS prefs(key   TEXT PRIMARY KEY,\n"
                       "                   kind  TEXT NOT NULL CHECK (kind IN "
                       "('int','float','string')),\n                   value NOT NULL);"
                       "INSERT INTO prefs VALUES ('Coins', 'int', 5);");
    auto opened = tf::PrefsFile::open(file);
    EXPECT_EQ(opened.message, "");
    EXPECT_EQ(opened.store->getInt("Coins"), 5);
}

TEST(PrefsFile, ValidStoreOpensWithItsKeysAndNoMessage)
{
    storetest::TempDir dir;
    const auto file = dir / "prefs.sqlite";
    makeValidStore(file, 3);
    auto opened = tf::PrefsFile::open(file);
    EXPECT_EQ(opened.message, "");
    EXPECT_EQ(opened.store->getString("Key2"), std::string(200, 'c'));
}

sys_seconds fixedInstant()
{
    return sys_days{year{2026} / December / 22} + hours{22} + minutes{15};
}

TEST(PrefsFile, UtcStampIgnoresTheTimeZone)
{
    const char* old = std::getenv("TZ");
    // Copied because the pointer from getenv may no longer be good after setenv. The environment
    // is put back before the check, so later tests see the old zone.
    const std::string saved = old ? old : "";
    // In POSIX notation this is nine hours ahead of UTC. A stamp made from local time would read
    // 20261223T071500Z.
    setenv("TZ", "JST-9", 1);
    tzset();
    const std::string stamp = tf::FileAside::utcStamp(fixedInstant());
    old ? setenv("TZ", saved.c_str(), 1) : unsetenv("TZ");
    tzset();
    EXPECT_EQ(stamp, "20261222T221500Z");
}

TEST(PrefsFile, MoveAsideNeverReplacesAFileAndTakesTheLogAlong)
{
    storetest::TempDir dir;
    const auto file = dir / "prefs.sqlite";
    const std::string base = file.string() + ".corrupt-20261222T221500Z";
    // Plain text will do here, as moving a file does not depend on its being a database.
    writeAll(file, "current");
    writeAll(file.string() + "-wal", "log");
    writeAll(file.string() + "-shm", "index");
    writeAll(base, "first");
    // A free name whose log name is taken is not free either.
    writeAll(base + "-2-wal", "someone's log");

    std::string error;
    const auto moved = tf::FileAside::moveAside(file, fixedInstant(), error);
    ASSERT_TRUE(moved) << error;
    // The plain name is taken by a file and -2 by a log, so -3 is the first with both names free.
    EXPECT_EQ(moved->string(), base + "-3");
    EXPECT_EQ(readAll(*moved), "current");
    EXPECT_EQ(readAll(base + "-3-wal"), "log");
    EXPECT_EQ(readAll(base), "first");
    EXPECT_EQ(readAll(base + "-2-wal"), "someone's log");
    EXPECT_FALSE(fs::exists(file));
    // A log left behind would lie beside the next database of this name, to which it does not
    // belong. The -shm file is just an index that SQLite can rebuild from the log.
    EXPECT_FALSE(fs::exists(file.string() + "-wal"));
    EXPECT_FALSE(fs::exists(file.string() + "-shm"));
}

} // namespace
