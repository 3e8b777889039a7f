#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/store/PrefsFile.h"
#include "platform/store/PrefsStore.h"

namespace tf {

// The process-wide store the game reads and writes everywhere: Prefs::getInt("Coins").
// main() opens the player's file with useFile(); tests install a fresh store with
// installInMemory() or install(). Until something is installed, the first call gets an empty
// store in memory. Main thread only.
class Prefs {
public:
    static std::filesystem::path defaultPath() { return PrefsFile::defaultPath(); }
    // Opens a store file without installing it (see PrefsFile::open).
    static PrefsOpenResult open(const std::filesystem::path& file) { return PrefsFile::open(file); }
    // Opens file, writes its message (if any) to the engine log on stderr, installs the store.
    static PrefsStore& useFile(const std::filesystem::path& file);

    // Makes store current; returns the store it replaces (possibly null).
    static std::unique_ptr<PrefsStore> install(std::unique_ptr<PrefsStore> store);
    static PrefsStore& installInMemory();
    static PrefsStore& current();

    static int getInt(std::string_view key) { return current().getInt(key); }
    static float getFloat(std::string_view key) { return current().getFloat(key); }
    static std::string getString(std::string_view key) { return current().getString(key); }
    static bool hasKey(std::string_view key) { return current().hasKey(key); }
    static void setInt(std::string_view key, int value) { current().setInt(key, value); }
    static void setFloat(std::string_view key, float value) { current().setFloat(key, value); }
    static void setString(std::string_view key, std::string_view value)
    {
        current().setString(key, value);
    }
    static void deleteKey(std::string_view key) { current().deleteKey(key); }
    // The writes inside reach the file together or not at all (see PrefsStore::batch):
    // Prefs::batch([] { Prefs::setInt("Coins", 500); Prefs::setInt("Level1", 1); });
    static void batch(const std::function<void()>& writes) { current().batch(writes); }

private:
    inline static std::unique_ptr<PrefsStore> current_;
};

} // namespace tf
