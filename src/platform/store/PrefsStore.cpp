/*
 * Serves typed reads and writes of keyed values from one SQLite table, with a layer of unsaved
 * values in memory above it. Getters ask that layer first, then the table through the shared
 * select_ statement; getInt also has a small cache between the two. Setters and deleteKey bind
 * their part of a prepared statement and hand over to write(), which runs it and passes a failure
 * to writeFailed(). batch() wraps many writes in one transaction and settles at its end whether
 * they live in the file or in memory. The statements are shared, so each use resets before binding
 * and again once the row is read.
 */
#include "platform/store/PrefsStore.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include <sqlite3.h>

#include "platform/core/EngineLog.h"

namespace tf {
namespace {

// These follow the column order of the SELECT prepared in the constructor; change them together.
constexpr int kindColumn = 0;
constexpr int valueColumn = 1;

// The names must match the CHECK in the schema and the words parseKind accepts, or a written value
// is refused or cannot be read back.
const char* kindName(PrefKind kind)
{
    switch (kind) {
    case PrefKind::Int:
        return "int";
    case PrefKind::Float:
        return "float";
    case PrefKind::String:
        return "string";
    }
    return "?";
}

// A value from the file quoted in a log line: short, on one line.
std::string shortValue(std::string_view text)
{
    // Counted in bytes: a text of 45 bytes becomes its first 40 plus "...", 43 in all.
    constexpr std::size_t longest = 40;
    std::string out(text.substr(0, longest));
    for (char& c : out) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return text.size() > longest ? out + "..." : out;
}

// Gives nothing for a word outside the three kinds, which makes kindOf treat such a row as having
// no kind.
std::optional<PrefKind> parseKind(std::string_view text)
{
    if (text == "int") {
        return PrefKind::Int;
    }
    if (text == "float") {
        return PrefKind::Float;
    }
    if (text == "string") {
        return PrefKind::String;
    }
    return std::nullopt;
}

} // namespace

std::unique_ptr<PrefsStore> PrefsStore::inMemory()
{
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                   nullptr);
    // Takes the handle before rc is checked, because SQLite can hand one out even when opening
    // fails, and the error text is read from it.
    sqlite::Db db(raw);
    if (rc != SQLITE_OK || sqlite::exec(db.get(), schema) != SQLITE_OK) {
        // Only an exhausted heap gets here; there is nothing left to fall back to.
        throw std::runtime_error("cannot create an in-memory store: " + sqlite::errorText(raw));
    }
    // The constructor is private, so std::make_unique could not call it. The empty path is what
    // marks the store as memory only.
    return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(db), {}));
}

// The table must exist already: SQLite resolves table names while preparing, so all three
// statements would fail without it, and the constructor throws.
PrefsStore::PrefsStore(sqlite::Db db, std::filesystem::path file)
    : db_(std::move(db)), file_(std::move(file))
{
    const int rcSelect = select_.prepare(db_.get(), "SELECT kind, value FROM prefs WHERE key = ?1");
    const int rcUpsert = upsert_.prepare(
        db_.get(), "INSERT INTO prefs(key, kind, value) VALUES (?1, ?2, ?3) "
                   "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    const int rcRemove = remove_.prepare(db_.get(), "DELETE FROM prefs WHERE key = ?1");
    if (rcSelect != SQLITE_OK || rcUpsert != SQLITE_OK || rcRemove != SQLITE_OK) {
        throw std::runtime_error("cannot prepare the store's statements: " +
                                 sqlite::errorText(db_.get()));
    }
}

// Members go in reverse order of declaration, so the prepared statements are destroyed before db_,
// the connection they belong to.
PrefsStore::~PrefsStore() = default;

// On Found, select_ stays on the row so the caller can read its columns; the caller resets it
// afterwards.
PrefsStore::Row PrefsStore::findRow(std::string_view key)
{
    // SQLite refuses to bind to a statement that has been stepped and not reset.
    select_.reset();
    select_.bindText(1, key);
    const int rc = select_.step();
    if (rc == SQLITE_ROW) {
        return Row::Found;
    }
    if (rc == SQLITE_DONE) {
        return Row::Missing;
    }
    reportFailure("could not read", key, sqlite::errorText(db_.get()));
    return Row::Failed;
}

int PrefsStore::getInt(std::string_view key)
{
    // An unsaved value hides the file's row, even when it is a deletion or of another kind; both
    // of those read as 0 without a log line.
    if (const PrefValue* v = unsaved(key)) {
        return !v->deleted && v->kind == PrefKind::Int ? static_cast<int>(v->integer) : 0;
    }
    if (const CachedInt* cached = cachedInt(key)) {
        return cached->value;
    }
    // An absent key keeps this 0 and is cached like a stored one, so asking for it again costs no
    // query.
    int result = 0;
    const Row row = findRow(key);
    // A failed read is asked of the file again next time.
    bool clean = row != Row::Failed;
    if (row == Row::Found) {
        const long long value = select_.columnInt(valueColumn);
        // A value edited in from outside that no 32-bit int can hold is not an int of ours.
        if (select_.columnText(kindColumn) == "int" &&
            select_.columnType(valueColumn) == SQLITE_INTEGER &&
            value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            result = static_cast<int>(value);
        } else {
            reportWrongKind(key, "an int");
            clean = false;
        }
    }
    // Comes after reportWrongKind, which still reads the current row.
    select_.reset();
    if (clean) {
        cacheInt(key, result);
    }
    return result;
}

const PrefsStore::CachedInt* PrefsStore::cachedInt(std::string_view key) const
{
    for (const CachedInt& c : intCache_) {
        if (c.used && c.key == key) {
            return &c;
        }
    }
    return nullptr;
}

// Fills the slots in a ring: with eight of them, the ninth key cached replaces the first.
void PrefsStore::cacheInt(std::string_view key, int value)
{
    CachedInt& slot = intCache_[nextCacheSlot_];
    nextCacheSlot_ = (nextCacheSlot_ + 1) % intCache_.size();
    slot.key.assign(key);
    slot.value = value;
    slot.used = true;
}

void PrefsStore::forgetCachedInts()
{
    for (CachedInt& c : intCache_) {
        c.used = false;
    }
}

float PrefsStore::getFloat(std::string_view key)
{
    if (const PrefValue* v = unsaved(key)) {
        return !v->deleted && v->kind == PrefKind::Float ? static_cast<float>(v->real) : 0.0f;
    }
    float result = 0.0f;
    if (findRow(key) == Row::Found) {
        const int type = select_.columnType(valueColumn);
        // A hand-edited file may hold 1 where 1.0 was meant.
        if (select_.columnText(kindColumn) == "float" &&
            (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            // The value was widened from float to double when stored, so narrowing it gives back
            // the same float.
            result = static_cast<float>(select_.columnDouble(valueColumn));
        } else {
            reportWrongKind(key, "a float");
        }
    }
    select_.reset();
    return result;
}

std::string PrefsStore::getString(std::string_view key)
{
    if (const PrefValue* v = unsaved(key)) {
        return !v->deleted && v->kind == PrefKind::String ? v->text : std::string();
    }
    std::string result;
    if (findRow(key) == Row::Found) {
        if (select_.columnText(kindColumn) == "string") {
            // Copied into result before the reset, which ends the life of SQLite's column text.
            result = select_.columnText(valueColumn);
        } else {
            reportWrongKind(key, "a string");
        }
    }
    select_.reset();
    return result;
}

bool PrefsStore::hasKey(std::string_view key)
{
    if (const PrefValue* v = unsaved(key)) {
        return !v->deleted;
    }
    // A failed read counts as absent here, after findRow has logged it.
    const bool found = findRow(key) == Row::Found;
    select_.reset();
    return found;
}

std::optional<PrefKind> PrefsStore::kindOf(std::string_view key)
{
    if (const PrefValue* v = unsaved(key)) {
        return v->deleted ? std::nullopt : std::optional<PrefKind>(v->kind);
    }
    std::optional<PrefKind> kind;
    if (findRow(key) == Row::Found) {
        kind = parseKind(select_.columnText(kindColumn));
    }
    select_.reset();
    return kind;
}

void PrefsStore::setInt(std::string_view key, int value)
{
    upsert_.reset();
    upsert_.bindInt(3, value);
    // The value is bound as parameter 3 here; write() adds the key and kind as 1 and 2.
    write(key, PrefValue{PrefKind::Int, value, 0, {}, false});
}

void PrefsStore::setFloat(std::string_view key, float value)
{
    if (std::isnan(value)) {
        // SQLite turns NaN into NULL, which the table refuses; say so rather than fail later.
        reportFailure("refused", key, "the value is not a number");
        // Returns before anything is bound or run, so the old value stays, in the file or in
        // memory.
        return;
    }
    upsert_.reset();
    upsert_.bindDouble(3, static_cast<double>(value));
    write(key, PrefValue{PrefKind::Float, 0, value, {}, false});
}

void PrefsStore::setString(std::string_view key, std::string_view value)
{
    upsert_.reset();
    upsert_.bindText(3, value);
    write(key, PrefValue{PrefKind::String, 0, 0, std::string(value), false});
}

void PrefsStore::deleteKey(std::string_view key)
{
    remove_.reset();
    remove_.bindText(1, key);
    // The kind is only a filler: readers test deleted before they look at it.
    write(key, PrefValue{PrefKind::Int, 0, 0, {}, true});
}

// Expects the value, or for a deletion the key, to be bound already. Outside a batch a success
// drops the key's older unsaved value, since the file is now newer; a failure stores the new one
// there. Inside a batch that choice waits for the commit.
void PrefsStore::write(std::string_view key, PrefValue value)
{
    forgetCachedInts();
    sqlite::Statement& statement = value.deleted ? remove_ : upsert_;
    if (!value.deleted) {
        upsert_.bindText(1, key);
        upsert_.bindText(2, kindName(value.kind));
    }
    if (batchDepth_ > 0) {
        // Recorded before the step, so if this very write fails, writeFailed() finds it in the
        // list and keeps it with the earlier ones. It is a copy because value may still be moved
        // below.
        batchWrites_.emplace_back(std::string(key), value);
        if (batchFailed_) {
            // The transaction is gone; what the batch sets is kept with its failed writes.
            unsaved_.put(key, std::move(value));
            statement.reset();
            return;
        }
    }
    const int rc = statement.step();
    statement.reset();
    if (rc == SQLITE_DONE) {
        if (batchDepth_ == 0) {
            unsaved_.erase(key);
        }
        return;
    }
    if (batchDepth_ == 0) {
        unsaved_.put(key, std::move(value));
    }
    writeFailed(rc, key);
}

void PrefsStore::writeFailed(int rc, std::string_view key)
{
    const std::string reason = sqlite::errorText(db_.get());
    // saveFailed_ is not cleared again, so a later failure cannot set a second notice after the
    // first was taken.
    if (!saveFailed_) {
        saveFailed_ = true;
        // The low byte is SQLite's primary result code; extended codes add detail above it. For
        // example 778, a failed disk write, gives 10, the general I/O error, and so the second
        // text.
        notice_ = (rc & 0xff) == SQLITE_FULL ? diskFullNotice
                                             : "Progress cannot be saved: the store cannot be "
                                               "written";
    }
    if (reportedKeys_.insert(std::string(key)).second) {
        reportFailure("could not save", key, reason + "; kept in memory for this run");
    }
    // Outside a batch the failed statement was its own transaction and write() has kept the value;
    // in a batch that failed earlier, the rollback is done.
    if (batchDepth_ == 0 || batchFailed_) {
        return;
    }
    batchFailed_ = true;
    // A full disk may have undone the transaction already; else undo it here, so the file
    // keeps all or none of the batch.
    if (sqlite3_get_autocommit(db_.get()) == 0) {
        sqlite::exec(db_.get(), "ROLLBACK");
    }
    // The rollback also took back writes that had succeeded, so the whole list moves to memory, in
    // the order made.
    for (auto& [k, v] : batchWrites_) {
        unsaved_.put(k, v);
    }
}

void PrefsStore::batch(const std::function<void()>& writes)
{
    // A batch that fails or throws takes its writes back: nothing read meanwhile may stay.
    forgetCachedInts();
    struct Forget {
        PrefsStore& store;
        ~Forget() { store.forgetCachedInts(); }
    } forget{*this};
    // A nested call only counts its depth and joins the open transaction; on an exception it gives
    // back its own level and leaves the rollback to the outermost call.
    if (batchDepth_++ > 0) {
        try {
            writes();
        } catch (...) {
            --batchDepth_;
            throw;
        }
        --batchDepth_;
        return;
    }
    // Kept so that an exception can restore the unsaved values as they were, along with the file's
    // rollback.
    const PrefsUnsaved before = unsaved_;
    batchFailed_ = false;
    batchWrites_.clear();
    // IMMEDIATE asks for the write lock at once, so a locked or unwritable file shows here and not
    // halfway through. The writes still run after a failure, but go to memory.
    if (const int rc = sqlite::exec(db_.get(), "BEGIN IMMEDIATE"); rc != SQLITE_OK) {
        writeFailed(rc, "(transaction)");
        batchFailed_ = true;
    }
    try {
        writes();
    } catch (...) {
        // Autocommit is off only while a transaction is open; a batch that failed earlier has none
        // left to roll back.
        if (sqlite3_get_autocommit(db_.get()) == 0) {
            sqlite::exec(db_.get(), "ROLLBACK");
        }
        unsaved_ = before;
        batchDepth_ = 0;
        batchWrites_.clear();
        throw;
    }
    if (!batchFailed_) {
        if (const int rc = sqlite::exec(db_.get(), "COMMIT"); rc != SQLITE_OK) {
            // The depth is still 1 here, so writeFailed() treats this as a batch failure: it rolls
            // back if needed and moves the batch's writes to memory.
            writeFailed(rc, batchWrites_.empty() ? "(transaction)" : batchWrites_.front().first);
        } else {
            // Only now does the file hold these values, so older unsaved ones for the same keys
            // must stop hiding them.
            for (const auto& [k, v] : batchWrites_) {
                unsaved_.erase(k);
            }
        }
    }
    batchDepth_ = 0;
    batchWrites_.clear();
}

std::vector<std::pair<std::string, PrefValue>> PrefsStore::entries()
{
    std::vector<std::string> keys;
    // A statement of its own, because the getters called below reuse select_.
    sqlite::Statement all;
    if (all.prepare(db_.get(), "SELECT key FROM prefs ORDER BY key") == SQLITE_OK) {
        while (all.step() == SQLITE_ROW) {
            keys.emplace_back(all.columnText(0));
        }
    }
    unsaved_.forEach([&](const std::string& key, const PrefValue&) { keys.push_back(key); });
    std::sort(keys.begin(), keys.end());
    // std::unique drops only neighbours, hence the sort. With a and b in the file and b also
    // unsaved, the list a, b, b becomes a, b, and the getters then pick the unsaved b.
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    std::vector<std::pair<std::string, PrefValue>> out;
    for (const std::string& key : keys) {
        const std::optional<PrefKind> kind = kindOf(key);
        // Drops keys whose deletion is still unsaved: their row is in the file, but the game no
        // longer sees it.
        if (!kind) {
            continue;
        }
        PrefValue v{*kind, 0, 0, {}, false};
        if (*kind == PrefKind::Int) {
            v.integer = getInt(key);
        } else if (*kind == PrefKind::Float) {
            v.real = getFloat(key);
        } else {
            v.text = getString(key);
        }
        out.emplace_back(key, std::move(v));
    }
    return out;
}

std::optional<std::string> PrefsStore::takeSaveFailureNotice()
{
    return std::exchange(notice_, std::nullopt);
}

// wanted: "an int", "a float" or "a string".
void PrefsStore::reportWrongKind(std::string_view key, const char* wanted)
{
    // The prefix keeps these entries apart from those of failed writes: "kind:lives" leaves
    // "lives" free, so a later failure to save that key still gets its line.
    if (!reportedKeys_.insert("kind:" + std::string(key)).second) {
        return;
    }
    const std::string holds = std::string(select_.columnText(kindColumn)) + " '" +
                              shortValue(select_.columnText(valueColumn)) + "'";
    reportFailure("unexpected value of", key,
                  "it holds " + holds + ", not " + wanted +
                      "; it reads as zero until the game writes it again");
}

// Builds one line, such as: [store] refused key "speed": the value is not a number. A store with a
// file also names its path after the key.
void PrefsStore::reportFailure(std::string_view what, std::string_view key, std::string_view reason)
{
    std::string line = "[store] ";
    line += what;
    line += " key \"";
    line += key;
    line += "\"";
    if (!file_.empty()) {
        line += " in " + file_.string();
    }
    line += ": ";
    line += reason;
    EngineLog::write(line);
}

} // namespace tf
