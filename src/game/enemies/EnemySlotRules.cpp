/*
 * Answers how one enemy slot differs from another: the switches its destruction follows, how fast
 * fire drains it, and which tutorial hook its kill calls. Nothing is stored here; each answer
 * follows from the slot number, and for burn rate and hook also from the level.
 */
#include "game/enemies/EnemySlotRules.h"

#include <stdexcept>
#include <string>

#include "game/tutorial/Demo.h"

namespace game {

EnemySlotRules enemySlotRules(int slot)
{
    if (slot < 1 || slot > 10) {
        throw std::out_of_range("no enemy slot " + std::to_string(slot));
    }
    EnemySlotRules r;
    r.iconIndex = slot - 1;
    // Slots 2 to 5 get false here and true in the next field, so the two switches are exact
    // opposites over 1 to 10.
    r.stopsShooting = slot == 1 || slot >= 6;
    r.checksCompletionFirst = slot >= 2 && slot <= 5;
    return r;
}

float enemyBurnRate(int slot, int level)
{
    return slot == 1 && level == 3 ? 50.0f : 15.0f;
}

namespace {

// The hooks slots 1 and 6 to 10 share; level 3 differs between them.
DemoHook sharedKillHook(int slot, int level)
{
    switch (level) {
    case 2:
        return &Demo::firstEnemyKilled;
    case 3:
        return slot == 1 ? &Demo::resetturrentDemo : &Demo::firstEnemyKilled1;
    case 5:
        return &Demo::activeAirstrikePickup;
    case 12:
        return &Demo::enableBarrelAnim;
    case 21:
    case 24:
    case 26:
    case 28:
        return &Demo::showTentCam;
    default:
        return nullptr;
    }
}

} // namespace

DemoHook enemyKillHook(int slot, int level)
{
    // The upper bound matters because, unlike enemySlotRules, this function answers an unknown
    // slot with null and does not throw.
    if (slot == 1 || (slot >= 6 && slot <= 10)) {
        return sharedKillHook(slot, level);
    }
    if (slot == 2) {
        if (level == 7) {
            return &Demo::enableOilTanker;
        }
        if (level == 15) {
            return &Demo::activeAirstrikePickup;
        }
    }
    return nullptr;
}

} // namespace game
