/*
 * Wraps SQLite's C calls so that destructors release connections and statements. A Statement is
 * prepared, bound, stepped and read, then reset before it runs again; prepare and step hand back
 * SQLite's result codes. queryText takes that path once for a single value.
 */
#include "platform/store/Sqlite.h"

#include <utility>

#include <sqlite3.h>

namespace tf::sqlite {

void DbCloser::operator()(sqlite3* db) const
{
    // With statements still open, close_v2 puts off the close until the last one is finalised.
    sqlite3_close_v2(db);
}

Statement::~Statement()
{
    sqlite3_finalize(stmt_);
}

Statement::Statement(Statement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr))
{
}

Statement& Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(stmt_);
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

int Statement::prepare(sqlite3* db, std::string_view sql)
{
    // Finalising null does nothing, so first use and reuse work alike; stmt_ stays null when
    // preparing fails, which ready() shows.
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    return sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                              SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
}

void Statement::bindText(int index, std::string_view text)
{
    // An empty view may carry a null pointer, which SQLite would bind as NULL.
    static constexpr char empty[] = "";
    const char* data = text.empty() ? empty : text.data();
    // SQLITE_TRANSIENT has SQLite copy the text, so the view need not outlive this call.
    sqlite3_bind_text64(stmt_, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void Statement::bindInt(int index, long long value)
{
    sqlite3_bind_int64(stmt_, index, value);
}

void Statement::bindDouble(int index, double value)
{
    sqlite3_bind_double(stmt_, index, value);
}

int Statement::step()
{
    return sqlite3_step(stmt_);
}

void Statement::reset()
{
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

std::string_view Statement::columnText(int column) const
{
    // Fetched before the size, since reading as text may convert the value and change its byte
    // count. The view lasts only until the next step, reset or conversion of this column.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    const int size = sqlite3_column_bytes(stmt_, column);
    return text ? std::string_view(text, static_cast<std::size_t>(size)) : std::string_view();
}

int Statement::columnType(int column) const
{
    return sqlite3_column_type(stmt_, column);
}

long long Statement::columnInt(int column) const
{
    return sqlite3_column_int64(stmt_, column);
}

double Statement::columnDouble(int column) const
{
    return sqlite3_column_double(stmt_, column);
}

std::string errorText(sqlite3* db)
{
    return db ? sqlite3_errmsg(db) : "out of memory";
}

int exec(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

int queryText(sqlite3* db, std::string_view sql, std::string& out)
{
    Statement stmt;
    if (const int rc = stmt.prepare(db, sql); rc != SQLITE_OK) {
        return rc;
    }
    const int rc = stmt.step();
    if (rc == SQLITE_ROW) {
        // Copies the text before stmt is destroyed, which frees it.
        out = stmt.columnText(0);
        return SQLITE_OK;
    }
    // No row counts as success and leaves out unchanged.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

} // namespace tf::sqlite
