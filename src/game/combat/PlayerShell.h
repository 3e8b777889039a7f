#pragma once

#include <memory>
#include <string>

namespace tf {
struct Prefab;
} // namespace tf

namespace game {

// The game's template for the player's shells of the kit's shell named name: the same look and
// body, with TankProjectile to register what it strikes and the bullet camera that rides it. Its
// copies are named name + "(Clone)", so a shell finds its catalogue entry by its name as the kit's
// do.
std::shared_ptr<const tf::Prefab> playerShell(const std::string& name);

} // namespace game
