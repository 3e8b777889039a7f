/*
 * Renames a damaged file to a free, time-stamped name beside it, together with its SQLite
 * journals. moveAside() tries names in turn: nameIsFree() rules out those visibly taken, and
 * renameNoReplace() settles the choice by refusing to overwrite. The main file moves first, its
 * companions follow under the chosen name, and the shared-memory file is deleted.
 */
#include "platform/store/FileAside.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

#include <fcntl.h>
#include <stdio.h>

namespace tf {
namespace fs = std::filesystem;
namespace {

// Journal files that belong to a database file and must travel with it.
constexpr std::array<const char*, 2> movedCompanions{"-wal", "-journal"};

// Returns 0 or an errno value; EEXIST means the name is taken and tells moveAside() to try the
// next.
int renameNoReplace(const fs::path& from, const fs::path& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    // A file system without RENAME_NOREPLACE: check first (a race here only costs a name).
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec))) {
        return EEXIST;
    }
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// symlink_status doesn't follow links, so a dangling link also counts as taken. The journal names
// must be free too, because SQLite finds a journal by the database's name plus the suffix.
bool nameIsFree(const fs::path& candidate)
{
    std::error_code ec;
    if (fs::exists(fs::symlink_status(candidate, ec))) {
        return false;
    }
    for (const char* suffix : movedCompanions) {
        if (fs::exists(fs::symlink_status(candidate.string() + suffix, ec))) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string FileAside::utcStamp(std::chrono::system_clock::time_point t)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

std::optional<fs::path> FileAside::moveAside(const fs::path& file,
                                             std::chrono::system_clock::time_point now,
                                             std::string& error)
{
    const std::string base = file.string() + ".corrupt-" + utcStamp(now);
    for (int n = 1; n <= 1000; ++n) {
        // The first try has no number: "prefs.sqlite.corrupt-<stamp>", then the same with "-2", up
        // to "-1000".
        const fs::path candidate = n == 1 ? base : base + "-" + std::to_string(n);
        if (!nameIsFree(candidate)) {
            continue;
        }
        const int rc = renameNoReplace(file, candidate);
        // The name was taken between the check and the rename.
        if (rc == EEXIST) {
            continue;
        }
        if (rc != 0) {
            error = std::strerror(rc);
            return std::nullopt;
        }
        for (const char* suffix : movedCompanions) {
            const fs::path companion = file.string() + suffix;
            std::error_code ec;
            // A database may have no journals, so a companion that isn't there is skipped.
            if (fs::exists(fs::symlink_status(companion, ec))) {
                renameNoReplace(companion, candidate.string() + suffix);
            }
        }
        // The shared-memory index is rebuilt from the log; a stale one must not outlive it.
        std::error_code ec;
        fs::remove(file.string() + "-shm", ec);
        return candidate;
    }
    error = "every name for the moved file is taken";
    return std::nullopt;
}

} // namespace tf
