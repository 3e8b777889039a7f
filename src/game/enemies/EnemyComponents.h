#pragma once

namespace tf {
class GameObject;
} // namespace tf

namespace game {

struct EnemyData;

// The objects the battle scene builder makes for one enemy of a level, inactive until the level
// object is activated. The builder gives the hit volume its slot tag ("E1".."E10"); the enemy
// components are added by addEnemyComponents.
struct EnemyParts {
    // The enemy's root under the level object, named "E<n>"; slot components go here.
    tf::GameObject& root;
    // The live tank (hull, tracks, turret), tagged "E<n>", with the hit volume.
    tf::GameObject& realTank;
    // The charred wreck shown after destruction; inactive.
    tf::GameObject& wreck;
    // The turret that turns to the player; the range volume's owner.
    tf::GameObject& turret;
    // Where the turret's shells leave the barrel.
    tf::GameObject& muzzle;
    // Revealed pickups, inactive; null when the level has none for this enemy.
    tf::GameObject* healthPickup = nullptr;
    tf::GameObject* firePickup = nullptr;
};

// Adds the slot, fire and movement components of one enemy to the objects the builder made.
// Called inside the scene build (awake runs when the build ends).
void addEnemyComponents(const EnemyParts& parts, const EnemyData& enemy);

} // namespace game
