#pragma once

#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace tf::sqlite {

// Closes a connection; statements must be finalised first.
struct DbCloser {
    void operator()(sqlite3* db) const;
};
using Db = std::unique_ptr<sqlite3, DbCloser>;

// One prepared statement. Values enter only through bound parameters.
class Statement {
public:
    Statement() = default;
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // SQLite result code of preparing sql on db.
    int prepare(sqlite3* db, std::string_view sql);
    bool ready() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }

    void bindText(int index, std::string_view text);
    void bindInt(int index, long long value);
    void bindDouble(int index, double value);
    // Steps once: SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    // Clears bindings and rewinds, so the statement can run again.
    void reset();

    std::string_view columnText(int column) const;
    int columnType(int column) const;
    long long columnInt(int column) const;
    double columnDouble(int column) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// The connection's last error message, or "out of memory" when there is no connection.
std::string errorText(sqlite3* db);

// Runs sql, which returns no rows the caller needs; returns the result code.
int exec(sqlite3* db, const char* sql);

// Runs a statement returning one text value (a pragma's answer) into out.
int queryText(sqlite3* db, std::string_view sql, std::string& out);

} // namespace tf::sqlite
