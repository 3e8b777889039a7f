/*
 * Maps saved progress, purchases and volumes onto typed store calls, using the key texts of
 * StateKeys.h. On/off facts go through isSet() and setFlag(), and the visit date goes through
 * PlayDate's text form. The plain number getters hand on what the store returns without a range
 * check; intIn() and floatIn() are the reads that check. Presence tests such as hasTank() tell a
 * missing key from a stored zero, and writeFirstStartDefaults() depends on that.
 */
#include "game/state/GameState.h"

#include <algorithm>
#include <limits>
#include <sstream>
#include <string>

#include "game/state/StateKeys.h"
#include "game/state/StoredValueNotice.h"
#include "platform/store/Prefs.h"

namespace game {

using tf::Prefs;

bool GameState::isSet(std::string_view flagKey)
{
    return Prefs::getInt(flagKey) == 1;
}

void GameState::setFlag(std::string_view flagKey)
{
    Prefs::setInt(flagKey, 1);
}

int GameState::coins()
{
    return Prefs::getInt(keys::coins);
}

void GameState::setCoins(int coins)
{
    // Writes the balance as given; the limits are applied in addCoins(), not here.
    Prefs::setInt(keys::coins, coins);
}

int GameState::addCoins(int delta)
{
    // The sum is taken in 64 bits because int overflow is undefined. A balance of 2147483647 plus
    // 1 is then clamped back to 2147483647, and 50 with a delta of -80 gives 0.
    const long long sum = static_cast<long long>(coins()) + delta;
    const int balance = static_cast<int>(
        std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
    setCoins(balance);
    return balance;
}

void GameState::atomically(const std::function<void()>& writes)
{
    Prefs::batch(writes);
}

int GameState::openedLevel()
{
    return Prefs::getInt(keys::openedLevel);
}

void GameState::setOpenedLevel(int level)
{
    Prefs::setInt(keys::openedLevel, level);
}

bool GameState::levelCompleted(int n)
{
    return isSet(keys::level(n));
}

void GameState::setLevelCompleted(int n)
{
    setFlag(keys::level(n));
}

bool GameState::hasTank()
{
    // Index 0 is a real tank and also what a missing key reads as, so only the key's presence
    // shows whether a tank was ever stored.
    return Prefs::hasKey(keys::tank);
}

int GameState::tank()
{
    return Prefs::getInt(keys::tank);
}

void GameState::setTank(int index)
{
    Prefs::setInt(keys::tank, index);
}

bool GameState::tankOwned(int number)
{
    return isSet(keys::tankOwned(number));
}

void GameState::setTankOwned(int number)
{
    setFlag(keys::tankOwned(number));
}

bool GameState::hasSelectedFlag()
{
    return Prefs::hasKey(keys::flag);
}

int GameState::selectedFlag()
{
    // Flag numbers start at 1, so the zero of a missing key would name no flag. A stored number is
    // returned unchecked.
    return hasSelectedFlag() ? Prefs::getInt(keys::flag) : 1;
}

void GameState::setSelectedFlag(int number)
{
    Prefs::setInt(keys::flag, number);
}

bool GameState::flagUnlocked(int lock)
{
    return isSet(keys::unlockedFlag(lock));
}

void GameState::setFlagUnlocked(int lock)
{
    setFlag(keys::unlockedFlag(lock));
}

int GameState::firethrower()
{
    return Prefs::getInt(keys::firethrower);
}

void GameState::setFirethrower(int charges)
{
    Prefs::setInt(keys::firethrower, charges);
}

bool GameState::firstTimeFire()
{
    return isSet(keys::firstTimeFire);
}

void GameState::setFirstTimeFire()
{
    setFlag(keys::firstTimeFire);
}

bool GameState::doubleHealth()
{
    return isSet(keys::doubleHealth);
}

void GameState::setDoubleHealth()
{
    setFlag(keys::doubleHealth);
}

bool GameState::dummyfire()
{
    return isSet(keys::dummyfire);
}

void GameState::setDummyfire()
{
    setFlag(keys::dummyfire);
}

int GameState::day()
{
    return Prefs::getInt(keys::day);
}

void GameState::setDay(int day)
{
    Prefs::setInt(keys::day, day);
}

bool GameState::hasPlayDate()
{
    return Prefs::hasKey(keys::playDate);
}

std::optional<PlayInstant> GameState::playDate()
{
    // A missing key reads as empty text, which decode() refuses, so missing and malformed dates
    // both give nothing; hasPlayDate() tells them apart.
    return PlayDate::decode(Prefs::getString(keys::playDate));
}

void GameState::setPlayDate(PlayInstant visit)
{
    // encode() runs first and throws for a date outside years 1 to 9999, in which case nothing is
    // written and the earlier date stays.
    Prefs::setString(keys::playDate, PlayDate::encode(visit));
}

bool GameState::rated()
{
    return isSet(keys::rated);
}

void GameState::setRated()
{
    setFlag(keys::rated);
}

bool GameState::hasSfx()
{
    return Prefs::hasKey(keys::sfx);
}

bool GameState::hasSound()
{
    return Prefs::hasKey(keys::sound);
}

float GameState::sound()
{
    return Prefs::getFloat(keys::sound);
}

void GameState::setSound(float volume)
{
    Prefs::setFloat(keys::sound, volume);
}

float GameState::sfx()
{
    return Prefs::getFloat(keys::sfx);
}

void GameState::setSfx(float volume)
{
    Prefs::setFloat(keys::sfx, volume);
}

std::string GameState::name()
{
    return Prefs::getString(keys::name);
}

int GameState::intIn(std::string_view key, int lo, int hi, int fallback)
{
    const int value = Prefs::getInt(key);
    // Both ends are allowed. A missing key reads as 0, so it passes if the range includes 0; with
    // a range of 1 to 8 it is reported as a stored 0 and gives the fallback.
    if (value >= lo && value <= hi) {
        return value;
    }
    StoredValueNotice::report(key, std::to_string(value), std::to_string(fallback));
    return fallback;
}

float GameState::floatIn(std::string_view key, float lo, float hi, float fallback)
{
    const float value = Prefs::getFloat(key);
    // NaN fails both comparisons and so ends in the fallback as well.
    if (value >= lo && value <= hi) {
        return value;
    }
    // Streams print the short form, "0.5", where std::to_string would print "0.500000".
    std::ostringstream stored;
    std::ostringstream used;
    stored << value;
    used << fallback;
    StoredValueNotice::report(key, stored.str(), used.str());
    return fallback;
}

void GameState::writeFirstStartDefaults()
{
    // "SFX" alone decides for both volumes, so a "Sound" stored without it is overwritten.
    if (!hasSfx()) {
        setSound(0.5f);
        setSfx(0.5f);
    }
    if (!hasTank()) {
        // Index 0 and number 1 are the same tank, so the selected tank is also an owned one. Once
        // the key exists, later calls leave the player's choice alone.
        setTank(0);
        setTankOwned(1);
    }
}

} // namespace game
