#pragma once

#include "platform/core/StaticReset.h"

namespace game {

// Class-wide state of enemy slot n, one copy per slot number, under the names the rest of the
// battle uses (E1health::e1health, E3health::isE3Flame). health(), dead(), healthLow() and
// flame() reach the same fields from code written for any slot.
template <int N> struct EnemySlotStatics;

#define TF_ENEMY_SLOT_STATICS(n)                                                                   \
    template <> struct EnemySlotStatics<n> {                                                       \
        inline static float e##n##health = 100;                                                    \
        inline static bool e##n##d = false;                                                        \
        inline static bool E##n##healthlow = false;                                                \
        inline static bool isE##n##Flame = false;                                                  \
        static float& health() { return e##n##health; }                                            \
        static bool& dead() { return e##n##d; }                                                    \
        static bool& healthLow() { return E##n##healthlow; }                                       \
        static bool& flame() { return isE##n##Flame; }                                             \
    };

TF_ENEMY_SLOT_STATICS(1)
TF_ENEMY_SLOT_STATICS(2)
TF_ENEMY_SLOT_STATICS(3)
TF_ENEMY_SLOT_STATICS(4)
TF_ENEMY_SLOT_STATICS(5)
TF_ENEMY_SLOT_STATICS(6)
TF_ENEMY_SLOT_STATICS(7)
TF_ENEMY_SLOT_STATICS(8)
TF_ENEMY_SLOT_STATICS(9)
TF_ENEMY_SLOT_STATICS(10)

#undef TF_ENEMY_SLOT_STATICS

inline constexpr int kEnemySlotCount = 10;

// The class-wide fields of slot 1 to 10, for code that takes the slot as a number (completion
// rules, level resets, tests).
struct EnemySlotFields {
    float* health;
    bool* dead;
    bool* healthLow;
    bool* flame;
};

// Throws std::out_of_range for a slot outside 1 to 10.
EnemySlotFields enemySlotFields(int slot);

// Back to program-start values: health 100, every flag clear.
void resetEnemySlotStatics();

inline tf::StaticReset enemySlotStaticsReset{&resetEnemySlotStatics};

} // namespace game
