#include "platform/store/PrefsFile.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <system_error>
#include <vector>

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include "platform/store/FileAside.h"
#include "platform/store/Sqlite.h"

namespace tf {
namespace fs = std::filesystem;
namespace {

struct Attempt {
    sqlite::Db db;
    std::string error;
    bool damaged = false; // the file's content is at fault, not the place it lives in
};

bool isDamage(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

Attempt failed(sqlite3* db, int rc)
{
    return {nullptr, sqlite::errorText(db), isDamage(rc)};
}

Attempt damaged(std::string why)
{
    return {nullptr, std::move(why), true};
}

fs::path homeDirectory()
{
    if (const char* home = std::getenv("HOME"); home && *home) {
        return home;
    }
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir) {
        return found->pw_dir;
    }
    return ".";
}

// SQLite's reports may run over several lines; the message stays one short line.
std::string oneLine(std::string text)
{
    constexpr std::size_t longest = 160;
    for (char& c : text) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    if (text.size() > longest) {
        text.resize(longest);
        text += "...";
    }
    return text;
}

std::string quoted(const fs::path& p)
{
    return "\"" + p.string() + "\"";
}

// Reads what a prefs table must look like: column names, declared types, NOT NULL, key.
bool prefsTableMatches(sqlite3* db, int& rc)
{
    struct Column {
        const char* name;
        const char* type;
        int notNull;
        int primaryKey;
    };
    static constexpr std::array<Column, 3> expected{
        {{"key", "TEXT", 0, 1}, {"kind", "TEXT", 1, 0}, {"value", "", 1, 0}}};
    sqlite::Statement info;
    if (rc = info.prepare(db, "PRAGMA table_info(prefs)"); rc != SQLITE_OK) {
        return false;
    }
    std::size_t row = 0;
    while ((rc = info.step()) == SQLITE_ROW) {
        const bool matches = row < expected.size() && info.columnText(1) == expected[row].name &&
                             info.columnText(2) == expected[row].type &&
                             info.columnInt(3) == expected[row].notNull &&
                             info.columnInt(5) == expected[row].primaryKey;
        if (!matches) {
            rc = SQLITE_OK;
            return false;
        }
        ++row;
    }
    if (rc != SQLITE_DONE) {
        return false;
    }
    rc = SQLITE_OK;
    return row == expected.size();
}

// The table's text without case, spaces or identifier quotes: a file made with the README's
// statement in a SQLite shell matches one the game made.
std::string normalSql(std::string_view sql)
{
    std::string out;
    for (const char c : sql) {
        if (std::isspace(static_cast<unsigned char>(c)) || c == '"' || c == '`' || c == '[' ||
            c == ']') {
            continue;
        }
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (const std::size_t at = out.find("ifnotexists"); at != std::string::npos) {
        out.erase(at, std::string_view("ifnotexists").size());
    }
    return out;
}

// A constraint, a default or an index beyond the documented table could refuse or change
// what the store writes.
std::optional<std::string> extraSchema(sqlite3* db, int& rc)
{
    std::string tableSql;
    rc = sqlite::queryText(db,
                           "SELECT sql FROM sqlite_schema WHERE type = 'table' AND "
                           "name = 'prefs'",
                           tableSql);
    if (rc != SQLITE_OK) {
        return std::nullopt;
    }
    if (normalSql(tableSql) != normalSql(PrefsStore::schema)) {
        return "its prefs table is declared otherwise than a store's";
    }
    std::string indexes;
    // The primary key's own index has no SQL text; any other index was added from outside.
    rc = sqlite::queryText(
        db, "SELECT count(*) FROM sqlite_schema WHERE type = 'index' AND sql IS NOT NULL", indexes);
    if (rc != SQLITE_OK) {
        return std::nullopt;
    }
    if (indexes != "0") {
        return "its schema holds indexes, which a store never has";
    }
    return std::nullopt;
}

// Checks an opened database without writing to it, so a rejected file keeps its bytes.
Attempt validate(sqlite::Db db, bool& empty)
{
    std::string integrity;
    if (const int rc = sqlite::queryText(db.get(), "PRAGMA integrity_check", integrity);
        rc != SQLITE_OK) {
        return failed(db.get(), rc);
    }
    if (integrity != "ok") {
        return damaged("integrity check failed: " + oneLine(integrity));
    }
    // Any schema entry makes the file someone's database: a lone view named prefs would
    // otherwise pass for an empty file and block the table's creation.
    std::string entries;
    if (const int rc = sqlite::queryText(db.get(), "SELECT count(*) FROM sqlite_schema", entries);
        rc != SQLITE_OK) {
        return failed(db.get(), rc);
    }
    std::string prefsTables;
    if (const int rc = sqlite::queryText(
            db.get(), "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'",
            prefsTables);
        rc != SQLITE_OK) {
        return failed(db.get(), rc);
    }
    // A trigger could rewrite or drop what the store writes; a view could stand in for the table.
    std::string rewriters;
    if (const int rc = sqlite::queryText(
            db.get(), "SELECT count(*) FROM sqlite_schema WHERE type IN ('trigger', 'view')",
            rewriters);
        rc != SQLITE_OK) {
        return failed(db.get(), rc);
    }
    empty = entries == "0";
    if (empty) {
        return {std::move(db), {}, false};
    }
    if (prefsTables != "1") {
        return damaged("it is a database without a prefs table");
    }
    if (rewriters != "0") {
        return damaged("its schema holds triggers or views, which a store never has");
    }
    int rc = SQLITE_OK;
    if (!prefsTableMatches(db.get(), rc)) {
        return rc == SQLITE_OK ? damaged("its prefs table has other columns")
                               : failed(db.get(), rc);
    }
    if (std::optional<std::string> extra = extraSchema(db.get(), rc)) {
        return damaged(*extra);
    }
    if (rc != SQLITE_OK) {
        return failed(db.get(), rc);
    }
    return {std::move(db), {}, false};
}

// Opens file read-write, checks it and makes every commit durable before it returns.
Attempt tryOpen(const fs::path& file)
{
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                   nullptr);
    sqlite::Db db(raw);
    if (rc != SQLITE_OK) {
        return failed(raw, rc);
    }
    if (sqlite3_db_readonly(raw, "main") == 1) {
        return {nullptr, "the file is read-only", false};
    }
    sqlite3_busy_timeout(raw, 5000);
    bool empty = false;
    Attempt checked = validate(std::move(db), empty);
    if (!checked.db) {
        return checked;
    }
    std::string mode;
    if (const int step = sqlite::queryText(raw, "PRAGMA journal_mode = WAL", mode);
        step != SQLITE_OK) {
        return failed(raw, step);
    }
    // With WAL, FULL syncs the log at every commit: a returned write survives a crash.
    if (const int step = sqlite::exec(raw, "PRAGMA synchronous = FULL"); step != SQLITE_OK) {
        return failed(raw, step);
    }
    if (empty) {
        if (const int step = sqlite::exec(raw, PrefsStore::schema); step != SQLITE_OK) {
            return failed(raw, step);
        }
    }
    return checked;
}

std::string uriPath(const fs::path& file)
{
    std::string uri = "file:";
    for (const char c : fs::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri;
}

// Copies a readable store file into memory; false when it is not a usable store.
bool copyInto(sqlite3* memory, const fs::path& file)
{
    // A plain read-only open sees the latest commits in the log; an unwritable place may refuse
    // it, and then the file alone (as it stood at the last checkpoint) is all there is.
    for (const std::string& name : {uriPath(file) + "?mode=ro", uriPath(file) + "?immutable=1"}) {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                       nullptr);
        sqlite::Db source(raw);
        if (rc != SQLITE_OK) {
            continue;
        }
        bool empty = false;
        Attempt checked = validate(std::move(source), empty);
        if (!checked.db) {
            if (checked.damaged) {
                return false;
            }
            continue;
        }
        if (empty) {
            return false;
        }
        sqlite3_backup* backup = sqlite3_backup_init(memory, "main", checked.db.get(), "main");
        if (!backup) {
            return false;
        }
        const int step = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
        return step == SQLITE_DONE;
    }
    return false;
}

// A store in memory for a place that cannot be written: a copy of the file's keys when it can
// be read, else empty.
sqlite::Db memoryCopy(const fs::path& file, bool& copied)
{
    sqlite3* raw = nullptr;
    sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite::Db db(raw);
    copied = raw && copyInto(raw, file);
    return copied ? std::move(db) : nullptr;
}

} // namespace

fs::path PrefsFile::defaultPath()
{
    fs::path base;
    // Relative values are invalid by the XDG rules and are ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME");
        xdg && *xdg && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else {
        base = homeDirectory() / ".local" / "share";
    }
    return base / "treadfall" / "prefs.sqlite";
}

PrefsOpenResult PrefsFile::adopt(sqlite::Db db, fs::path file, std::string message)
{
    // Filled member by member: clang's analyzer loses the new store inside a braced result and
    // reports it leaked.
    PrefsOpenResult result;
    result.store.reset(new PrefsStore(std::move(db), std::move(file)));
    result.message = std::move(message);
    return result;
}

PrefsOpenResult PrefsFile::memoryOnly(const fs::path& file, const std::string& reason,
                                      bool copyFile)
{
    bool copied = false;
    sqlite::Db copy = copyFile ? memoryCopy(file, copied) : nullptr;
    if (copied) {
        return adopt(std::move(copy), {},
                     "[store] cannot write " + quoted(file) + ": " + reason +
                         "; playing on from a copy in memory, progress will not be saved");
    }
    return {PrefsStore::inMemory(),
            "[store] cannot use " + quoted(file) + ": " + reason +
                "; starting with an empty store in memory, progress will not be saved"};
}

PrefsOpenResult PrefsFile::recover(const fs::path& file, const std::string& reason)
{
    std::string error;
    const std::optional<fs::path> aside = FileAside::moveAside(
        file, std::chrono::system_clock::now(), error);
    if (!aside) {
        return {PrefsStore::inMemory(),
                "[store] " + quoted(file) + " is not a usable store (" + reason +
                    ") and could not be moved aside (" + error +
                    "); starting with an empty store in memory, progress will not be saved"};
    }
    Attempt fresh = tryOpen(file);
    const std::string what = "[store] " + quoted(file) + " is not a usable store (" + reason +
                             "); kept it as " + quoted(*aside);
    if (!fresh.db) {
        return {PrefsStore::inMemory(), what + " but cannot create a new one (" + fresh.error +
                                            "); starting with an empty store in memory, "
                                            "progress will not be saved"};
    }
    return adopt(std::move(fresh.db), file, what + " and started with an empty store");
}

PrefsOpenResult PrefsFile::open(const fs::path& file)
{
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        return memoryOnly(file, "cannot create the directory " + quoted(dir) + ": " + ec.message(),
                          false);
    }
    const fs::file_status status = fs::status(file, ec);
    const bool exists = fs::exists(status);
    if (exists && !fs::is_regular_file(status)) {
        return memoryOnly(file, "it is not a regular file", false);
    }
    if (access(dir.c_str(), W_OK) != 0) {
        const std::string why = std::strerror(errno);
        return memoryOnly(file, "the directory " + quoted(dir) + " is not writable (" + why + ")",
                          exists);
    }
    if (exists && access(file.c_str(), R_OK) != 0) {
        const std::string why = std::strerror(errno);
        return recover(file, "it cannot be read: " + why);
    }
    if (exists && access(file.c_str(), W_OK) != 0) {
        const std::string why = std::strerror(errno);
        return memoryOnly(file, "the file is not writable (" + why + ")", true);
    }
    Attempt attempt = tryOpen(file);
    if (attempt.db) {
        return adopt(std::move(attempt.db), file, {});
    }
    if (attempt.damaged) {
        return recover(file, attempt.error);
    }
    return memoryOnly(file, attempt.error, exists);
}

} // namespace tf
