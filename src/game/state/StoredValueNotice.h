#pragma once

#include <set>
#include <string>
#include <string_view>

#include "platform/core/StaticReset.h"

namespace game {

// Says once per key and run, on stderr, that a stored value is not one the game can use (or
// why not) and what it uses instead. The store keeps the value until the game next writes that
// key.
class StoredValueNotice {
public:
    static void report(std::string_view key, std::string_view value, std::string_view used,
                       std::string_view why = "is not a value the game uses");

    static void resetStatics() { reported_.clear(); }

private:
    inline static std::set<std::string, std::less<>> reported_;
    inline static tf::StaticReset resetHook{&StoredValueNotice::resetStatics};
};

} // namespace game
