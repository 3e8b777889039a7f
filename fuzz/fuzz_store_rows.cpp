// A row of the prefs table as a hand edit or a damaged file could leave it: the input gives
// the key, the kind text and the value's storage class and bytes; every read must answer the
// type's zero or the value, and report, never crash.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include <sqlite3.h>

#include "platform/core/EngineLog.h"
#include "platform/store/PrefsStore.h"

namespace {

// Splits off the bytes up to the next '|' (or the end).
std::string field(const std::uint8_t*& p, const std::uint8_t* end)
{
    std::string out;
    while (p < end && *p != '|') {
        out += char(*p++);
    }
    if (p < end) {
        ++p;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tf::EngineLog::setEcho(false);
    return 0;
}

// key|kind|class|value, class one of i (integer), f (real), t (text), b (blob).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::uint8_t* p = data;
    const std::uint8_t* end = data + size;
    const std::string key = field(p, end);
    const std::string kind = field(p, end);
    const std::string storage = field(p, end);
    const std::string value(reinterpret_cast<const char*>(p), std::size_t(end - p));

    auto store = tf::PrefsStore::inMemory();
    sqlite3* db = store->connection();
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO prefs(key, kind, value) VALUES (?1, ?2, ?3)", -1, &insert,
                       nullptr);
    sqlite3_bind_text(insert, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, kind.data(), int(kind.size()), SQLITE_TRANSIENT);
    const char c = storage.empty() ? 't' : storage[0];
    if (c == 'i') {
        long long v = 0;
        std::memcpy(&v, value.data(), std::min(sizeof v, value.size()));
        sqlite3_bind_int64(insert, 3, v);
    } else if (c == 'f') {
        double v = 0;
        std::memcpy(&v, value.data(), std::min(sizeof v, value.size()));
        sqlite3_bind_double(insert, 3, v);
    } else if (c == 'b') {
        sqlite3_bind_blob(insert, 3, value.data(), int(value.size()), SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_text(insert, 3, value.data(), int(value.size()), SQLITE_TRANSIENT);
    }
    sqlite3_step(insert); // the table's own checks may refuse the row; then the key is absent
    sqlite3_finalize(insert);

    (void)store->getInt(key);
    (void)store->getFloat(key);
    (void)store->getString(key);
    (void)store->hasKey(key);
    (void)store->kindOf(key);
    // A write over whatever was there, inside a batch, then read back.
    store->batch([&] { store->setInt(key, 7); });
    if (store->getInt(key) != 7) {
        __builtin_trap();
    }
    tf::EngineLog::clear();
    return 0;
}
