#pragma once

#include <memory>

namespace tf {
struct Prefab;
} // namespace tf

namespace game {

// The enemy turrets' shell: a flying body without gravity, its hit volume "Hit" (a trigger
// with EbulletExplusion and the visible "Mesh") and its explosion effect "Explosion" beside it,
// hidden until the shell strikes.
std::shared_ptr<const tf::Prefab> enemyShell();

} // namespace game
