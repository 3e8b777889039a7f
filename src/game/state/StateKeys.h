#pragma once

#include <string>
#include <string_view>

// The texts of every key the game keeps in tf::Prefs. Kinds and meanings are in GameState.h.
namespace game::keys {

inline constexpr std::string_view coins = "Coins";
inline constexpr std::string_view openedLevel = "OpenedLevel";
inline constexpr std::string_view tank = "Tank";
inline constexpr std::string_view flag = "flag";
inline constexpr std::string_view firethrower = "firethrower";
inline constexpr std::string_view firstTimeFire = "FirstTimeFire";
inline constexpr std::string_view doubleHealth = "DoubleHealth";
inline constexpr std::string_view dummyfire = "dummyfire";
inline constexpr std::string_view day = "Day";
inline constexpr std::string_view playDate = "PlayDate";
inline constexpr std::string_view rated = "Rated";
inline constexpr std::string_view sound = "Sound";
inline constexpr std::string_view sfx = "SFX";
inline constexpr std::string_view name = "Name";
// Int: 0 low, 1 medium, 2 high graphics; read at start and set from the settings panel.
inline constexpr std::string_view graphicsQuality = "GraphicsQuality";

// Computed keys are a prefix and a decimal number, as std::to_string writes it: "Level12".
// The numbers the game uses are never negative.

// "Level" + n: level n has been completed.
inline std::string level(int n)
{
    return "Level" + std::to_string(n);
}

// "T" + n: tank number n (1-based, tank index + 1) is owned.
inline std::string tankOwned(int number)
{
    return "T" + std::to_string(number);
}

// "UnlockedFlag" + i: flag lock i (0-based) has been removed.
inline std::string unlockedFlag(int lock)
{
    return "UnlockedFlag" + std::to_string(lock);
}

} // namespace game::keys
