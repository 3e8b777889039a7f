#pragma once

namespace tf {
class GameObject;
} // namespace tf

namespace game {

struct LevelData;

// Height above the ground that the player tank's water and pickup colliders reach: the
// volumes they must touch reach up this far.
inline constexpr float kTankReach = 4.5f;

// The props of one level under its level object, in world positions: trucks driving their
// routes, oil tanks, tents, water that ends the level, decoy zones, watchtowers, the gate,
// mission targets, the joystick markers, pickups lying in the level, the airstrike pickup and
// the airstrike.
void buildProps(tf::GameObject& level, const LevelData& data);

} // namespace game
