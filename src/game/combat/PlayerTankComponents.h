#pragma once

namespace tf {
struct TankParts;
} // namespace tf

namespace game {

struct TankData;

// Adds the game's side of a player tank (its gun's own fire steps, the shells' hit
// registration, its engine sounds under the effects setting) to a tank the battle scene
// builder made with the kit. Called inside the scene build, once per garage tank, while the
// tank is still inactive.
void addPlayerTankComponents(const tf::TankParts& parts, const TankData& tank);

} // namespace game
