/*
 * Checks that a batch of preference writes is kept whole or not at all, whether it is cut short by
 * SIGKILL, by an exception or by a file that cannot grow. reward makes the same three writes for
 * the kill test and the exception test, and the result is judged by opening the file again or
 * reading the store on. The FullDisk fixture limits the database through the store's own
 * connection, so the store meets real SQLite errors. A last test covers reads that ask for another
 * kind than the one stored.
 */
#include <algorithm>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/EngineLog.h"
#include "platform/store/Prefs.h"
#include "platform/store/StoreTestSupport.h"

namespace {

// A win's writes, as the battle makes them.
void reward(tf::PrefsStore& store, int killAfter = -1)
{
    // Counts finished writes from 1, so the default of -1 is never reached and the batch runs to
    // its end.
    int done = 0;
    const auto maybeDie = [&] {
        if (++done == killAfter) {
            // SIGKILL cannot be caught: no destructor or rollback runs, and what is on disk at
            // this moment decides the outcome.
            kill(getpid(), SIGKILL);
        }
    };
    store.batch([&] {
        store.setInt("Coins", store.getInt("Coins") + 500);
        maybeDie();
        store.setInt("Level7", 1);
        maybeDie();
        store.setInt("OpenedLevel", 8);
        maybeDie();
    });
}

TEST(PrefsBatch, AKillInsideABatchLeavesNoneOfItsWritesAndAfterItAll)
{
    // Killed after the first, second or third write of the batch, or not at all.
    for (int killAfter : {1, 2, 3, -1}) {
        storetest::TempDir dir;
        const auto file = dir / "prefs.sqlite";
        // The result is a temporary, so the store is closed again before the fork. An SQLite
        // connection must not be carried into a child process.
        tf::Prefs::open(file).store->setInt("Coins", 100);
        const pid_t pid = fork();
        if (pid == 0) {
            reward(*tf::Prefs::open(file).store, killAfter);
            // Leaves without running the exit handlers and test framework code that the child
            // copied from its parent.
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_EQ(WIFSIGNALED(status), killAfter > 0) << killAfter;

        auto reopened = tf::Prefs::open(file);
        EXPECT_EQ(reopened.message, "") << killAfter;
        const bool all = killAfter < 0;
        // Even after the third write the batch has not committed, so 100 stands; uninterrupted, it
        // is 100 + 500 = 600.
        EXPECT_EQ(reopened.store->getInt("Coins"), all ? 600 : 100) << killAfter;
        EXPECT_EQ(reopened.store->hasKey("Level7"), all) << killAfter;
        EXPECT_EQ(reopened.store->hasKey("OpenedLevel"), all) << killAfter;
    }
}

TEST(PrefsBatch, AnExceptionUndoesTheWholeBatchAndNestedBatchesCommitOnce)
{
    auto store = tf::PrefsStore::inMemory();
    store->setInt("Coins", 100);
    EXPECT_THROW(store->batch([&] {
        store->setInt("Coins", 600);
        // The inner batch returns normally, yet its write must vanish too: the end of the
        // outermost batch decides for all.
        store->batch([&] { store->setInt("Level7", 1); });
        EXPECT_EQ(store->getInt("Level7"), 1) << "reads inside see the batch";
        throw std::runtime_error("half-way");
    }),
                 std::runtime_error);
    EXPECT_EQ(store->getInt("Coins"), 100);
    EXPECT_FALSE(store->hasKey("Level7"));
    // A nesting count left over from the throw would keep the next batch from committing; reward
    // then runs as a fresh one, 100 + 500 = 600.
    EXPECT_FALSE(store->inBatch());
    reward(*store);
    EXPECT_EQ(store->getInt("Coins"), 600);
}

// A store file that has room for nothing more: every write that needs a new page fails.
class FullDisk : public testing::Test {
protected:
    FullDisk()
    {
        // Echo and lines are shared by the whole process. Echo is turned back on in the
        // destructor, and the clear lets linesNaming count this test's lines alone.
        tf::EngineLog::setEcho(false);
        tf::EngineLog::clear();
        opened = tf::Prefs::open(file);
        opened.store->setInt("Coins", 100);
        opened.store->setInt("OpenedLevel", 7);
        // SQLite does not shrink a file to meet this limit; it stops at the present size, so what
        // is stored stays and growth fails.
        sqlite3_exec(opened.store->connection(), "PRAGMA max_page_count = 1", nullptr, nullptr,
                     nullptr);
    }
    ~FullDisk() override { tf::EngineLog::setEcho(true); }

    static std::size_t linesNaming(const std::string& key)
    {
        const auto& lines = tf::EngineLog::lines();
        return std::size_t(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            // The quotes are part of the search, so a longer key that merely contains this one
            // does not count.
            return l.find("\"" + key + "\"") != std::string::npos;
        }));
    }

    // Members are destroyed in reverse order, so the store closes before its directory is removed.
    storetest::TempDir dir;
    std::filesystem::path file = dir / "prefs.sqlite";
    tf::PrefsOpenResult opened;
};

TEST_F(FullDisk, AFailedWriteKeepsTheFileTellsThePlayerOnceAndPlaysOnFromMemory)
{
    tf::PrefsStore& store = *opened.store;
    const std::string filler(64 * 1024, 'x');
    // Each round needs far more room than the file has. In memory Coins goes 100, 600, 1100, 1600
    // and OpenedLevel 7, 8, 9, 10, which works only if each round reads what the failed one before
    // it set.
    for (int win = 0; win < 3; ++win) {
        store.batch([&] {
            store.setInt("Coins", store.getInt("Coins") + 500);
            store.setString("Filler", filler);
            store.setInt("OpenedLevel", store.getInt("OpenedLevel") + 1);
        });
    }
    EXPECT_TRUE(store.saveFailed());
    EXPECT_EQ(store.takeSaveFailureNotice(), tf::PrefsStore::diskFullNotice);
    EXPECT_EQ(store.takeSaveFailureNotice(), std::nullopt) << "one notice";
    // The game goes on with what it set: Next reaches the next level while the game runs.
    EXPECT_EQ(store.getInt("Coins"), 1600);
    EXPECT_EQ(store.getInt("OpenedLevel"), 10);
    EXPECT_EQ(linesNaming("Filler") + linesNaming("Coins"), 1u) << "logged once per key";

    // What was on disk stays as it was, whole.
    auto reopened = tf::Prefs::open(file);
    EXPECT_EQ(reopened.message, "");
    EXPECT_EQ(reopened.store->getInt("Coins"), 100);
    EXPECT_EQ(reopened.store->getInt("OpenedLevel"), 7);
    EXPECT_FALSE(reopened.store->hasKey("Filler"));
}

TEST_F(FullDisk, AWriteThatFitsAgainIsSavedAndLeavesMemory)
{
    tf::PrefsStore& store = *opened.store;
    store.setString("Filler", std::string(64 * 1024, 'x'));
    ASSERT_TRUE(store.saveFailed());
    // Lifts the limit on the same connection, as if room had been freed while the game runs.
    sqlite3_exec(store.connection(), "PRAGMA max_page_count = 100000", nullptr, nullptr, nullptr);
    store.setString("Filler", "small");
    auto reopened = tf::Prefs::open(file);
    EXPECT_EQ(reopened.store->getString("Filler"), "small");
}

TEST(PrefsStoreKinds, AValueOfTheWrongKindReadsAsZeroAndIsReportedOnce)
{
    tf::EngineLog::setEcho(false);
    tf::EngineLog::clear();
    auto store = tf::PrefsStore::inMemory();
    store->setString("Coins", "lots");
    store->setInt("Sound", 3);
    EXPECT_EQ(store->getInt("Coins"), 0);
    EXPECT_EQ(store->getInt("Coins"), 0);
    EXPECT_EQ(store->getString("Sound"), "");
    // Restored before the first ASSERT, which could otherwise leave the test with echo still off.
    tf::EngineLog::setEcho(true);
    const auto& lines = tf::EngineLog::lines();
    // Three reads of the wrong kind but two lines: the second read of Coins adds none.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"Coins\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("string 'lots'"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("\"Sound\""), std::string::npos) << lines[1];
}

} // namespace
