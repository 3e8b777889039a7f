#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Reads of the game's own settings keys. An absent key gives its default. A stored value of
// the wrong kind, out of range or not one of the allowed choices also gives the default, and
// says so in one line on stderr (once per key and run); the store keeps the value until the
// game next writes that key.
class StoredSetting {
public:
    static int readInt(std::string_view key, int fallback, int min, int max);
    static bool readFlag(std::string_view key, bool fallback);
    static int readChoice(std::string_view key, int fallback, std::initializer_list<int> allowed);
    // The stored text; nothing when the key is absent or holds another kind (reported).
    static std::optional<std::string> readString(std::string_view key);
    // The one line (StoredValueNotice) for a value the caller found unusable.
    static void reportBad(std::string_view key, std::string_view stored, std::string_view why,
                          std::string_view fallback);
};

} // namespace game
