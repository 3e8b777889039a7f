/*
 * Looks up what a hit does to an enemy slot: rowFor turns the level into one constant row, and
 * tableDamage turns the slot into a column of that row. A negative cell and a slot outside 1 to 10
 * both come back as nullopt, so a caller can't tell them apart.
 */
#include "game/data/DamageTable.h"

#include <initializer_list>

namespace game {

namespace {

// One row: slot 1's health and damage, then the damage of slot 2, slot 3, slots 4, 6 and 7,
// slot 5 and slots 8 to 10. A negative damage marks the authored cells.
struct Row {
    float slot1Health;
    float slot1Damage;
    float slot2;
    float slot3;
    float slots467;
    float slot5;
    float slots8to10;
};

constexpr float kAuthored = -1;
constexpr Row kAll100{100, 100, 100, 100, 100, 100, 100};
constexpr Row kHalf{50, 50, 50, 50, kAuthored, kAuthored, kAuthored};
constexpr Row kHalfThenFull{50, 50, 100, 100, kAuthored, kAuthored, kAuthored};
constexpr Row kFullAuthored{100, 100, 100, 100, kAuthored, kAuthored, kAuthored};
constexpr Row kArcadeHeavyTail{100, 100, 100, 100, 100, 100, 50};
constexpr Row kArcadeSmallShots{100, 20, 20, 20, 10, 10, 10};
constexpr Row kArcadeMixed{100, 100, 50, 100, 100, 50, 35};

bool isOneOf(int level, std::initializer_list<int> levels)
{
    for (int l : levels) {
        if (l == level) {
            return true;
        }
    }
    return false;
}

// The tests run top down and the first match wins, so levels 33, 39, 41 and 43 have to be picked
// out before the range up to 48 claims them. Every int gets a row: those below 1 share the row of
// levels 1 to 10.
Row rowFor(int level)
{
    if (level <= 10) {
        return kAll100;
    }
    if (level <= 16) {
        return kHalf;
    }
    if (level == 17) {
        return kFullAuthored;
    }
    if (level == 18) {
        return {100, 100, 100, 50, kAuthored, kAuthored, kAuthored};
    }
    if (isOneOf(level, {33, 39, 41})) {
        return kHalfThenFull;
    }
    if (isOneOf(level, {43, 49, 50})) {
        return kFullAuthored;
    }
    if (level <= 48) {
        return kHalf;
    }
    if (isOneOf(level, {51, 61})) {
        return kAll100;
    }
    if (isOneOf(level, {52, 60, 62, 70})) {
        return kArcadeHeavyTail;
    }
    if (isOneOf(level, {53, 57, 59, 63, 67, 69})) {
        return kArcadeSmallShots;
    }
    if (isOneOf(level, {54, 55, 56, 58, 64, 65, 66, 68})) {
        return kArcadeMixed;
    }
    return kHalf; // above 70
}

} // namespace

std::optional<SlotDamage> tableDamage(int level, int slot)
{
    const Row row = rowFor(level);
    float damage = kAuthored;
    switch (slot) {
    case 1:
        // Slot 1 alone has a health column; the other slots start at 100.
        return SlotDamage{row.slot1Health, row.slot1Damage};
    case 2:
        damage = row.slot2;
        break;
    case 3:
        damage = row.slot3;
        break;
    case 4:
    case 6:
    case 7:
        damage = row.slots467;
        break;
    case 5:
        damage = row.slot5;
        break;
    case 8:
    case 9:
    case 10:
        damage = row.slots8to10;
        break;
    default:
        return std::nullopt;
    }
    // Level 12 slot 5 lands here with kHalf's -1 and gives nullopt, while level 52 slot 9 gives
    // health 100 and damage 50.
    if (damage < 0) {
        return std::nullopt;
    }
    return SlotDamage{100, damage};
}

} // namespace game
