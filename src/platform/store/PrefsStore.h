#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/PrefsUnsaved.h"
#include "platform/store/Sqlite.h"

namespace tf {

// One open key-value store on SQLite (a file, or memory only). A key holds one value of one
// kind; setting a key with another kind replaces the old value and kind. Reading an absent key,
// or a key of another kind than the one asked for, yields that type's zero: 0, 0.0f or ""
// (a stored value of the wrong kind is reported once on stderr).
// Every set and delete is committed and synced before it returns, or, inside batch(), with the
// batch's other writes. A write that fails (a full disk) leaves the file as it was: it is
// logged once per key, the value is kept in memory for the rest of the run, and the first such
// failure leaves one notice for the player. Main thread only.
class PrefsStore {
public:
    // The one table of a store file.
    static constexpr const char* schema =
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL "
        "CHECK (kind IN ('int','float','string')), value NOT NULL)";

    // What the player reads when progress could not be saved because the disk is full.
    static constexpr const char* diskFullNotice = "Progress cannot be saved: the disk is full";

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

    // Every key with its value, in key order, as the game reads them now (unsaved values
    // included): for tools that copy or compare a store.
    std::vector<std::pair<std::string, PrefValue>> entries();

    // Runs writes so that what they set reaches the file in one transaction: a kill at any
    // moment leaves all of it or none. Reads inside see the batch's writes. Batches nest (the
    // outermost commits). An exception from writes undoes the whole batch and propagates.
    void batch(const std::function<void()>& writes);
    bool inBatch() const { return batchDepth_ > 0; }

    // True once a write has failed; the values set since are kept in memory only.
    bool saveFailed() const { return saveFailed_; }
    // The player's notice of the first failed write, handed out once.
    std::optional<std::string> takeSaveFailureNotice();

    // The database file; empty for a store in memory.
    const std::filesystem::path& file() const { return file_; }
    bool inMemoryOnly() const { return file_.empty(); }
    // The connection, for tools and tests that check or constrain the file itself.
    sqlite3* connection() const { return db_.get(); }

private:
    friend class PrefsFile;
    // Takes a connection whose prefs table exists and is valid.
    PrefsStore(sqlite::Db db, std::filesystem::path file);

    enum class Row { Found, Missing, Failed };
    // Positions select_ on the key's row; a failed read is reported.
    Row findRow(std::string_view key);
    // Runs upsert_, whose value is bound already, for key and value.
    void write(std::string_view key, PrefValue value);
    // The key's unsaved value, if a write of it failed.
    const PrefValue* unsaved(std::string_view key) const { return unsaved_.find(key); }
    // Notes a failed write: the player's notice, one log line per key, and inside a batch the
    // end of its transaction, whose writes are kept in memory from then on.
    void writeFailed(int rc, std::string_view key);
    void reportWrongKind(std::string_view key, const char* wanted);
    void reportFailure(std::string_view what, std::string_view key, std::string_view reason);

    // Ints read from the file, so a level asking for its number again does not query (and
    // allocate in) SQLite each time. Any write or batch empties it; only this store writes.
    struct CachedInt {
        std::string key;
        int value = 0;
        bool used = false;
    };
    const CachedInt* cachedInt(std::string_view key) const;
    void cacheInt(std::string_view key, int value);
    void forgetCachedInts();

    sqlite::Db db_;
    std::filesystem::path file_;
    std::array<CachedInt, 8> intCache_{};
    std::size_t nextCacheSlot_ = 0;
    sqlite::Statement select_;
    sqlite::Statement upsert_;
    sqlite::Statement remove_;

    PrefsUnsaved unsaved_;
    int batchDepth_ = 0;
    bool batchFailed_ = false;
    std::vector<std::pair<std::string, PrefValue>> batchWrites_;
    bool saveFailed_ = false;
    std::optional<std::string> notice_;
    std::set<std::string, std::less<>> reportedKeys_;
};

} // namespace tf
