#pragma once

#include <memory>

namespace tf {
struct Prefab;
} // namespace tf

namespace game {

// The enemy turrets' shell: a flying body without gravity, its hit volume "Hit" (a trigger
// with EbulletExplusion and the visible "Mesh") and its explosion effect "Explosion" beside it,
// hidden until the shell strikes. Pooled: shells are fired all through a battle.
std::shared_ptr<const tf::Prefab> enemyShell();

// Shells one turret can have in the air at once: one is removed 10 s after it is fired, and a
// turret fires every 5.3 s.
inline constexpr int kShellsPerTurret = 2;

} // namespace game
