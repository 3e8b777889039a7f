/*
 * Lets code reach a slot's class-wide fields by a run-time number, although each slot is a
 * separate template type. A table of pointers, one row per slot, serves both the lookup and the
 * reset, so writes through it change the live values.
 */
#include "game/enemies/EnemySlotStatics.h"

#include <array>
#include <stdexcept>
#include <string>

namespace game {

namespace {

template <int N> EnemySlotFields fieldsOf()
{
    using S = EnemySlotStatics<N>;
    // The order must match EnemySlotFields: the last three are all bool pointers, so a swap would
    // still compile.
    return {&S::health(), &S::dead(), &S::healthLow(), &S::flame()};
}

const std::array<EnemySlotFields, kEnemySlotCount>& allFields()
{
    // Built on the first call, so it is filled even for a caller running during static
    // initialisation.
    static const std::array<EnemySlotFields, kEnemySlotCount> fields{
        fieldsOf<1>(), fieldsOf<2>(), fieldsOf<3>(), fieldsOf<4>(), fieldsOf<5>(),
        fieldsOf<6>(), fieldsOf<7>(), fieldsOf<8>(), fieldsOf<9>(), fieldsOf<10>()};
    return fields;
}

} // namespace

EnemySlotFields enemySlotFields(int slot)
{
    if (slot < 1 || slot > kEnemySlotCount) {
        throw std::out_of_range("no enemy slot " + std::to_string(slot));
    }
    return allFields()[static_cast<std::size_t>(slot - 1)];
}

void resetEnemySlotStatics()
{
    for (const EnemySlotFields& f : allFields()) {
        *f.health = 100;
        *f.dead = false;
        *f.healthLow = false;
        *f.flame = false;
    }
}

} // namespace game
