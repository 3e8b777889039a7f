#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tf {

// What a key holds, as named in the kind column of the prefs table.
enum class PrefKind { Int, Float, String };

// One value as the game last set it.
struct PrefValue {
    PrefKind kind;
    long long integer = 0;
    double real = 0;
    std::string text;
    bool deleted = false;
};

// Values whose write did not reach the file (a full disk, an I/O error). The store answers
// reads from here first, so the game goes on with what it set while it runs; a later write
// that succeeds takes its key back out. Nothing here outlives the process.
class PrefsUnsaved {
public:
    const PrefValue* find(std::string_view key) const;
    void put(std::string_view key, PrefValue value);
    void erase(std::string_view key);
    bool empty() const { return values_.empty(); }
    template <class F> void forEach(F&& fn) const
    {
        for (const auto& [key, value] : values_) {
            fn(key, value);
        }
    }

private:
    std::map<std::string, PrefValue, std::less<>> values_;
};

} // namespace tf
