#include "platform/store/PrefsStore.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

#include <sqlite3.h>

#include "platform/core/EngineLog.h"

namespace tf {
namespace {

constexpr int kindColumn = 0;
constexpr int valueColumn = 1;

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
    sqlite::Db db(raw);
    if (rc != SQLITE_OK || sqlite::exec(db.get(), schema) != SQLITE_OK) {
        // Only an exhausted heap gets here; there is nothing left to fall back to.
        throw std::runtime_error("cannot create an in-memory store: " + sqlite::errorText(raw));
    }
    return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(db), {}));
}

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

PrefsStore::~PrefsStore() = default;

bool PrefsStore::findRow(std::string_view key)
{
    select_.reset();
    select_.bindText(1, key);
    const int rc = select_.step();
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc != SQLITE_DONE) {
        reportFailure("could not read", key, sqlite::errorText(db_.get()));
    }
    return false;
}

int PrefsStore::getInt(std::string_view key)
{
    int result = 0;
    if (findRow(key) && select_.columnText(kindColumn) == "int" &&
        select_.columnType(valueColumn) == SQLITE_INTEGER) {
        const long long value = select_.columnInt(valueColumn);
        // A value edited in from outside that no 32-bit int can hold is not an int of ours.
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            result = static_cast<int>(value);
        }
    }
    select_.reset();
    return result;
}

float PrefsStore::getFloat(std::string_view key)
{
    float result = 0.0f;
    if (findRow(key) && select_.columnText(kindColumn) == "float") {
        const int type = select_.columnType(valueColumn);
        // A hand-edited file may hold 1 where 1.0 was meant.
        if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) {
            result = static_cast<float>(select_.columnDouble(valueColumn));
        }
    }
    select_.reset();
    return result;
}

std::string PrefsStore::getString(std::string_view key)
{
    std::string result;
    if (findRow(key) && select_.columnText(kindColumn) == "string") {
        result = select_.columnText(valueColumn);
    }
    select_.reset();
    return result;
}

bool PrefsStore::hasKey(std::string_view key)
{
    const bool found = findRow(key);
    select_.reset();
    return found;
}

std::optional<PrefKind> PrefsStore::kindOf(std::string_view key)
{
    std::optional<PrefKind> kind;
    if (findRow(key)) {
        kind = parseKind(select_.columnText(kindColumn));
    }
    select_.reset();
    return kind;
}

void PrefsStore::setInt(std::string_view key, int value)
{
    upsert_.reset();
    upsert_.bindInt(3, value);
    write(key, "int");
}

void PrefsStore::setFloat(std::string_view key, float value)
{
    if (std::isnan(value)) {
        // SQLite turns NaN into NULL, which the table refuses; say so rather than fail later.
        reportFailure("refused", key, "the value is not a number");
        return;
    }
    upsert_.reset();
    upsert_.bindDouble(3, static_cast<double>(value));
    write(key, "float");
}

void PrefsStore::setString(std::string_view key, std::string_view value)
{
    upsert_.reset();
    upsert_.bindText(3, value);
    write(key, "string");
}

void PrefsStore::write(std::string_view key, const char* kind)
{
    upsert_.bindText(1, key);
    upsert_.bindText(2, kind);
    if (upsert_.step() != SQLITE_DONE) {
        reportFailure("could not save", key, sqlite::errorText(db_.get()));
    }
    upsert_.reset();
}

void PrefsStore::deleteKey(std::string_view key)
{
    remove_.reset();
    remove_.bindText(1, key);
    if (remove_.step() != SQLITE_DONE) {
        reportFailure("could not delete", key, sqlite::errorText(db_.get()));
    }
    remove_.reset();
}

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
