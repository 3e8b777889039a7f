#include <string>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/store/Prefs.h"
#include "platform/store/StoreTestSupport.h"

namespace {

constexpr int writes = 50;

// Forks a child that writes through the process-wide store and kills itself with SIGKILL the
// moment the last call returns; returns the child's wait status.
int writeThenDie(const std::filesystem::path& file)
{
    const pid_t pid = fork();
    if (pid == 0) {
        tf::Prefs::useFile(file);
        if (!tf::Prefs::current().file().has_filename()) {
            _exit(2);
        }
        for (int n = 1; n <= writes; ++n) {
            tf::Prefs::setInt("Level" + std::to_string(n), 1);
        }
        tf::Prefs::setFloat("Sound", 0.25f);
        tf::Prefs::setString("PlayDate", "-8584036291854775808");
        tf::Prefs::setInt("Coins", 4200);
        kill(getpid(), SIGKILL);
        _exit(3);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

TEST(PrefsDurability, EveryReturnedWriteSurvivesSigkill)
{
    storetest::TempDir dir;
    const auto file = dir / "prefs.sqlite";
    {
        // An existing store, so the child writes on top of old values as a player would.
        auto opened = tf::Prefs::open(file);
        opened.store->setInt("Coins", 1);
    }

    const int status = writeThenDie(file);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    auto reopened = tf::Prefs::open(file);
    EXPECT_EQ(reopened.message, "");
    auto& store = *reopened.store;
    for (int n = 1; n <= writes; ++n) {
        EXPECT_EQ(store.getInt("Level" + std::to_string(n)), 1) << n;
    }
    EXPECT_EQ(store.getFloat("Sound"), 0.25f);
    EXPECT_EQ(store.getString("PlayDate"), "-8584036291854775808");
    EXPECT_EQ(store.getInt("Coins"), 4200);
}

} // namespace
