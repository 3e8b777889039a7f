#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/store/PrefsStore.h"

namespace tf {

// An opened store and, when the file could not be used as it was, the one message to show.
struct PrefsOpenResult {
    std::unique_ptr<PrefsStore> store; // never null
    std::string message;               // empty when the file opened cleanly
};

// Opening a store file, with recovery: a file that is not a usable store is moved aside and
// replaced by an empty one; a place that cannot be written falls back to memory.
class PrefsFile {
public:
    // $XDG_DATA_HOME/treadfall/prefs.sqlite, else ~/.local/share/treadfall/prefs.sqlite.
    static std::filesystem::path defaultPath();

    // Opens (creating it and its directories) the store at file. Never throws for a bad file or
    // place: the result holds a store in every case.
    static PrefsOpenResult open(const std::filesystem::path& file);

private:
    // The store over db, with the message to show.
    static PrefsOpenResult adopt(sqlite::Db db, std::filesystem::path file, std::string message);
    // A store in memory, holding a copy of file's keys when copyFile and the file can be read.
    static PrefsOpenResult memoryOnly(const std::filesystem::path& file, const std::string& reason,
                                      bool copyFile);
    // Moves the unusable file aside and starts an empty one in its place.
    static PrefsOpenResult recover(const std::filesystem::path& file, const std::string& reason);
};

} // namespace tf
