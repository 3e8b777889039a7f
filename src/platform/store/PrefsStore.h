#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/Sqlite.h"

namespace tf {

// What a key holds, as named in the kind column of the prefs table.
enum class PrefKind { Int, Float, String };

// One open key-value store on SQLite (a file, or memory only). A key holds one value of one
// kind; setting a key with another kind replaces the old value and kind. Reading an absent key,
// or a key of another kind than the one asked for, yields that type's zero: 0, 0.0f or "".
// Every set and delete is committed and synced before it returns. Main thread only.
class PrefsStore {
public:
    // The one table of a store file.
    static constexpr const char* schema =
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL "
        "CHECK (kind IN ('int','float','string')), value NOT NULL)";

    // A store that lives in memory only: nothing reaches a disk.
    static std::unique_ptr<PrefsStore> inMemory();

    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int getInt(std::string_view key);
    float getFloat(std::string_view key);
    std::string getString(std::string_view key);
    bool hasKey(std::string_view key);
    // The kind the key holds, or nothing when it is absent.
    std::optional<PrefKind> kindOf(std::string_view key);

    void setInt(std::string_view key, int value);
    // NaN cannot be stored: the call logs one line and keeps the old value.
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);

    // The database file; empty for a store in memory.
    const std::filesystem::path& file() const { return file_; }
    bool inMemoryOnly() const { return file_.empty(); }

private:
    friend class PrefsFile;
    // Takes a connection whose prefs table exists and is valid.
    PrefsStore(sqlite::Db db, std::filesystem::path file);

    // Positions select_ on the key's row; false when the key is absent.
    bool findRow(std::string_view key);
    // Runs upsert_, whose value is bound already, for key and kind.
    void write(std::string_view key, const char* kind);
    void reportFailure(std::string_view what, std::string_view key, std::string_view reason);

    sqlite::Db db_;
    std::filesystem::path file_;
    sqlite::Statement select_;
    sqlite::Statement upsert_;
    sqlite::Statement remove_;
};

} // namespace tf
