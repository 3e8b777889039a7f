/*
 * Checks what opening does when the trouble lies in the place rather than in the content: a
 * blocked path, a directory under the file's name, missing parents, or modes that forbid reading
 * or writing. Where no file can be used the store lives in memory, says so in its message and
 * leaves what it found alone. The permission test prepares a store, narrows the modes, lets a
 * child process open it and then checks the files from the parent.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/store/PrefsFile.h"
#include "platform/store/StoreTestSupport.h"

namespace {

namespace fs = std::filesystem;
using storetest::readAll;
using storetest::writeAll;

bool says(const tf::PrefsOpenResult& opened, const std::string& text)
{
    return opened.message.find(text) != std::string::npos;
}

TEST(PrefsPlace, ParentThatIsAFileGivesAMemoryStore)
{
    storetest::TempDir dir;
    writeAll(dir / "blocker", "keep me");
    // No directory can be made below a regular file, so creating the parents must fail here, for
    // root as well.
    const auto file = dir / "blocker" / "treadfall" / "prefs.sqlite";

    auto opened = tf::PrefsFile::open(file);
    EXPECT_TRUE(opened.store->inMemoryOnly());
    EXPECT_TRUE(says(opened, file.string())) << opened.message;
    EXPECT_TRUE(says(opened, "will not be saved")) << opened.message;
    // The memory store still has to serve the running game, even though nothing will be saved.
    opened.store->setInt("Coins", 5);
    EXPECT_EQ(opened.store->getInt("Coins"), 5);
    EXPECT_EQ(readAll(dir / "blocker"), "keep me");
}

TEST(PrefsPlace, DirectoryInPlaceOfTheFileIsLeftAlone)
{
    storetest::TempDir dir;
    const auto file = dir / "prefs.sqlite";
    fs::create_directory(file);
    writeAll(file / "inside", "x");

    auto opened = tf::PrefsFile::open(file);
    EXPECT_TRUE(opened.store->inMemoryOnly());
    EXPECT_TRUE(says(opened, "not a regular file")) << opened.message;
    // Unlike a damaged file, a directory is not moved aside; its content is still found under the
    // old path.
    EXPECT_EQ(readAll(file / "inside"), "x");
}

TEST(PrefsPlace, MissingDirectoriesAreCreated)
{
    storetest::TempDir dir;
    const auto file = dir / "a" / "b" / "treadfall" / "prefs.sqlite";
    auto opened = tf::PrefsFile::open(file);
    EXPECT_EQ(opened.message, "");
    EXPECT_FALSE(opened.store->inMemoryOnly());
    EXPECT_TRUE(fs::is_regular_file(file));
}

// Permission cases run in a child as an unprivileged user, since root may write anywhere.
struct PermissionCase {
    const char* name;
    fs::perms dirMode;
    fs::perms fileMode;
    bool expectCopyInMemory; // else: the file is moved aside and a new one starts
};

// Read and enter for everyone, since the child may run as a user other than the owner.
constexpr fs::perms rx = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                         fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
constexpr fs::perms rwx = rx | fs::perms::owner_write;
constexpr fs::perms readable = fs::perms::owner_read | fs::perms::group_read |
                               fs::perms::others_read;

// Moving a file aside needs write permission on its directory, not on the file. So the unreadable
// file in a writable directory can be moved, while the two readable ones are copied into memory.
const std::vector<PermissionCase> permissionCases = {
    {"UnwritableDirectory", rx, readable | fs::perms::owner_write, true},
    {"ReadOnlyFile", rwx, readable, true},
    {"UnreadableFile", rwx, fs::perms::none, false},
};

class PrefsPermission : public testing::TestWithParam<PermissionCase> {
protected:
    storetest::TempDir root;
};

TEST_P(PrefsPermission, NothingIsLostAndNothingCrashes)
{
    const PermissionCase& c = GetParam();
    const auto dir = root / "data";
    const auto file = dir / "prefs.sqlite";
    {
        // The block closes the store, so its bytes are complete before they are read and the modes
        // changed.
        auto opened = tf::PrefsFile::open(file);
        ASSERT_EQ(opened.message, "");
        opened.store->setInt("Coins", 700);
    }
    const std::string oldBytes = readAll(file);
    fs::permissions(root.path(), rx);
    if (storetest::runningAsRoot()) {
        // The child must own the directory for its owner bits to count. The file stays with root,
        // so the child is judged by the bits for others.
        ASSERT_EQ(chown(dir.c_str(), storetest::nobodyId, storetest::nobodyId), 0);
    }
    fs::permissions(file, c.fileMode);
    fs::permissions(dir, c.dirMode);

    // A failed EXPECT in the child would not reach the parent, so each step has its own exit code:
    // 10 no message, 11 wrong kind of store, 12 wrong old value, 13 write not readable.
    const int result = storetest::inChild([&] {
        auto opened = tf::PrefsFile::open(file);
        if (opened.message.empty()) {
            return 10;
        }
        if (opened.store->inMemoryOnly() != c.expectCopyInMemory) {
            return 11;
        }
        // A copy in memory carries the old 700 over; a new store starts from zero.
        const int coins = c.expectCopyInMemory ? 700 : 0;
        if (opened.store->getInt("Coins") != coins) {
            return 12;
        }
        opened.store->setInt("Coins", 1);
        return opened.store->getInt("Coins") == 1 ? 0 : 13;
    });
    // Restored before the ASSERT, so that the checks below and the removal of the directory can
    // get in.
    fs::permissions(dir, rwx);
    std::error_code ignored;
    fs::permissions(file, readable | fs::perms::owner_write, ignored);
    ASSERT_EQ(result, 0);

    if (c.expectCopyInMemory) {
        // The file itself is untouched: the session's change stayed in memory.
        auto reopened = tf::PrefsFile::open(file);
        EXPECT_EQ(reopened.message, "");
        EXPECT_EQ(reopened.store->getInt("Coins"), 700);
        return;
    }
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with("prefs.sqlite.corrupt-")) {
            aside.push_back(entry.path());
        }
    }
    ASSERT_EQ(aside.size(), 1u);
    // Renaming keeps a file's mode, so the moved file is still unreadable until this line.
    fs::permissions(aside[0], readable);
    EXPECT_TRUE(readAll(aside[0]) == oldBytes);
}

INSTANTIATE_TEST_SUITE_P(Permissions, PrefsPermission, testing::ValuesIn(permissionCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
