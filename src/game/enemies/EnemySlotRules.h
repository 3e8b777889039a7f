#pragma once

namespace game {

class Demo;

// What sets the ten enemy slots apart at destruction.
struct EnemySlotRules {
    // Index of the slot's icon in the mission map's icon list.
    int iconIndex = 0;
    // The destruction switches off the enemy's fire component.
    bool stopsShooting = true;
    // The completion check runs before the kill sound and the next-enemy step.
    bool checksCompletionFirst = false;
};

// The rules of slot 1 to 10; throws std::out_of_range for any other slot.
EnemySlotRules enemySlotRules(int slot);

// Health lost per second while the flamethrower burns the slot.
float enemyBurnRate(int slot, int level);

using DemoHook = void (Demo::*)();

// The tutorial director's hook a kill of the slot calls in the level, or null for none.
DemoHook enemyKillHook(int slot, int level);

} // namespace game
