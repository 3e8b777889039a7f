/*
 * Reads settings so that an unusable stored value turns into a fallback plus a report, while an
 * absent key falls back silently. The kind of a key is checked before its value is used. readInt()
 * and readChoice() share storedInt() for that step and then test the number themselves; readFlag()
 * is readInt() over 0 to 1, and readString() tests the kind alone.
 */
#include "game/settings/StoredSetting.h"

#include <algorithm>

#include "game/state/StoredValueNotice.h"
#include "platform/store/Prefs.h"

namespace game {

namespace {

// The stored value as text, read as the kind it is (a read of another kind would be reported
// by the store as well).
std::string shown(std::string_view key, tf::PrefKind kind)
{
    switch (kind) {
    case tf::PrefKind::Int:
        return std::to_string(tf::Prefs::getInt(key));
    case tf::PrefKind::Float:
        return std::to_string(tf::Prefs::getFloat(key));
    case tf::PrefKind::String:
        return tf::Prefs::getString(key);
    }
    return "";
}

// The int stored at key when it holds one; a key of another kind is reported.
std::optional<int> storedInt(std::string_view key, int fallback)
{
    const std::optional<tf::PrefKind> kind = tf::Prefs::current().kindOf(key);
    if (!kind) {
        return std::nullopt;
    }
    if (*kind != tf::PrefKind::Int) {
        // The fallback serves only the report's text here. The caller gets nothing, as for an
        // absent key, and returns the fallback itself.
        StoredSetting::reportBad(key, shown(key, *kind), "is not a whole number",
                                 std::to_string(fallback));
        return std::nullopt;
    }
    return tf::Prefs::getInt(key);
}

} // namespace

void StoredSetting::reportBad(std::string_view key, std::string_view stored, std::string_view why,
                              std::string_view fallback)
{
    // The quotes keep an empty stored text visible in the report, and an empty fallback is spelled
    // out as "none".
    StoredValueNotice::report(key, "\"" + std::string(stored) + "\"",
                              fallback.empty() ? "none" : fallback, why);
}

int StoredSetting::readInt(std::string_view key, int fallback, int min, int max)
{
    const std::optional<int> v = storedInt(key, fallback);
    if (!v) {
        return fallback;
    }
    // Both ends are allowed. With 80 to 130, 130 passes, while 131 gives the fallback and is not
    // pulled back to 130.
    if (*v < min || *v > max) {
        reportBad(key, std::to_string(*v),
                  "is out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")",
                  std::to_string(fallback));
        return fallback;
    }
    return *v;
}

bool StoredSetting::readFlag(std::string_view key, bool fallback)
{
    // A stored 2 is out of range, so it gives the fallback instead of counting as true.
    return readInt(key, fallback ? 1 : 0, 0, 1) == 1;
}

int StoredSetting::readChoice(std::string_view key, int fallback,
                              std::initializer_list<int> allowed)
{
    const std::optional<int> v = storedInt(key, fallback);
    if (!v) {
        return fallback;
    }
    if (std::find(allowed.begin(), allowed.end(), *v) == allowed.end()) {
        std::string choices;
        for (const int a : allowed) {
            // The separator goes before every choice but the first: 30, 60 and 0 become "30, 60,
            // 0".
            choices += (choices.empty() ? "" : ", ") + std::to_string(a);
        }
        reportBad(key, std::to_string(*v), "is not one of " + choices, std::to_string(fallback));
        return fallback;
    }
    return *v;
}

std::optional<std::string> StoredSetting::readString(std::string_view key)
{
    const std::optional<tf::PrefKind> kind = tf::Prefs::current().kindOf(key);
    if (!kind) {
        return std::nullopt;
    }
    if (*kind != tf::PrefKind::String) {
        // There is no fallback parameter to quote, so the report says "the default" and the caller
        // supplies it. A stored empty text is not an error and is returned as an empty string,
        // distinct from nothing.
        reportBad(key, shown(key, *kind), "is not a name", "the default");
        return std::nullopt;
    }
    return tf::Prefs::getString(key);
}

} // namespace game
