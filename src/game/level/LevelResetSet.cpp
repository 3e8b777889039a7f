/*
 * Walks the enemy slots, writing through the pointers enemySlotFields returns, then resets three
 * static class flags that replacing the scene's objects would leave set.
 */
#include "game/level/LevelResetSet.h"

#include "game/combat/bulletcameraeffect.h"
#include "game/enemies/EbulletExplusion.h"
#include "game/enemies/EnemyShooting.h"
#include "game/enemies/EnemySlotStatics.h"

namespace game {

namespace {

// The last slot whose low-health flag every exit clears.
constexpr int kAlwaysClearedLowSlots = 5;

bool clearsEveryLowFlag(LevelExit exit)
{
    return exit == LevelExit::Home || exit == LevelExit::WaveStep;
}

} // namespace

void clearResetSet(LevelExit exit)
{
    for (int slot = 1; slot <= kEnemySlotCount; ++slot) {
        const EnemySlotFields f = enemySlotFields(slot);
        // On Restart slot 5 is cleared while slot 6 keeps its flag; on Home both are cleared.
        if (slot <= kAlwaysClearedLowSlots || clearsEveryLowFlag(exit)) {
            *f.healthLow = false;
        }
        *f.flame = false;
    }
    EnemyShooting::gotyou = false;
    EbulletExplusion::fail = false;
    bulletcameraeffect::OnBCamera = false;
}

} // namespace game
