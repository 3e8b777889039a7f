#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/state/PlayDate.h"

namespace game {

// Typed access to the saved game state in tf::Prefs, one pair of calls per key. Each call reads
// or writes its key at once: there is nothing cached and nothing to save later. Absent keys read
// as the type's zero unless a function says otherwise; flag keys count as set only when they
// hold exactly 1, and setting a flag writes 1.
class GameState {
public:
    static bool isSet(std::string_view flagKey);
    static void setFlag(std::string_view flagKey);

    // "Coins": the coin balance.
    static int coins();
    static void setCoins(int coins);
    // Adds delta (negative to spend) and returns the new balance, which stays within 0 and
    // the largest int instead of wrapping. Spending paths check the balance first.
    static int addCoins(int delta);
    // "OpenedLevel": the level the level scene builds (1-50 campaign, 51-70 arcade waves).
    static int openedLevel();
    static void setOpenedLevel(int level);
    // "Level" + n: level n has been completed once.
    static bool levelCompleted(int n);
    static void setLevelCompleted(int n);

    // "Tank": the selected tank's 0-based index.
    static bool hasTank();
    static int tank();
    static void setTank(int index);
    // "T" + number: tank number (index + 1) is owned.
    static bool tankOwned(int number);
    static void setTankOwned(int number);

    // "flag": the selected 1-based flag number; 1 while nothing is stored.
    static bool hasSelectedFlag();
    static int selectedFlag();
    static void setSelectedFlag(int number);
    // "UnlockedFlag" + lock: the 0-based flag lock has been removed.
    static bool flagUnlocked(int lock);
    static void setFlagUnlocked(int lock);

    // "firethrower": flamethrower charges held.
    static int firethrower();
    static void setFirethrower(int charges);
    // "FirstTimeFire": the first-start grant of charges has been made.
    static bool firstTimeFire();
    static void setFirstTimeFire();
    // "DoubleHealth": the player's tank starts with 200 health.
    static bool doubleHealth();
    static void setDoubleHealth();
    // "dummyfire": the day-6 gift has granted its charges.
    static bool dummyfire();
    static void setDummyfire();

    // "Day": the daily gift due at the next qualifying visit (1 to 8).
    static int day();
    static void setDay(int day);
    // "PlayDate": the last main-menu visit. Nothing when absent or not a valid stored date.
    static bool hasPlayDate();
    static std::optional<PlayInstant> playDate();
    static void setPlayDate(PlayInstant visit);

    // "Rated": the player has left the rating panel through thanks or the store link.
    static bool rated();
    static void setRated();

    // "Sound" and "SFX": music and effect volumes, 0 to 1. No "SFX" means never initialised.
    static bool hasSfx();
    static bool hasSound();
    static float sound();
    static void setSound(float volume);
    static float sfx();
    static void setSfx(float volume);

    // "Name": the player name of the greeting; nothing in the game writes it.
    static std::string name();

    // Runs writes as one store transaction: a kill at any moment leaves all of them or none
    // (a win's coins with its level, a purchase's coins with what they bought).
    static void atomically(const std::function<void()>& writes);

    // Checked reads: the stored value under key when it lies in lo..hi, otherwise fallback,
    // with one line on stderr per key and run (the store keeps the value until it is written).
    static int intIn(std::string_view key, int lo, int hi, int fallback);
    static float floatIn(std::string_view key, float lo, float hi, float fallback);

    // The menu's first-start defaults, in their order: without "SFX", "Sound" = "SFX" = 0.5;
    // then without "Tank", "Tank" = 0 and "T1" = 1.
    static void writeFirstStartDefaults();
};

} // namespace game
