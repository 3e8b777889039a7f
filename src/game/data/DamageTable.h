#pragma once

#include <optional>

namespace game {

// Start health and damage per shell hit of an enemy slot.
struct SlotDamage {
    float startHealth = 100;
    float damagePerHit = 100;
};

// What the level table fixes for slot 1 to 10 in a level; none where the damage per hit is
// authored with the enemy (its start health is then 100).
std::optional<SlotDamage> tableDamage(int level, int slot);

} // namespace game
