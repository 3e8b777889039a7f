#pragma once

#include <optional>
#include <vector>

namespace tf {
class GameObject;
class Scene;
} // namespace tf

namespace game {

struct LevelData;

// One inactive level object per level, "Level01" to "Level70" under a "Levels" root, holding
// that level's enemies (built objects, with the enemy components added through
// addEnemyComponents) and props: trucks, oil tanks, tents, water, decoy zones, the gate,
// mission targets, joystick markers and the airstrike pickup; a wave's object (above 50) also
// carries its EnemyActive with its enemies. Positions are world positions. With opened (a
// level number), only the levels a battle opened there can show are filled in (see
// levelShownWith); the others stay empty, as nothing in that scene ever activates them.
std::vector<tf::GameObject*> buildLevelObjects(tf::Scene& scene,
                                               const std::vector<LevelData>& levels,
                                               std::optional<int> opened = std::nullopt);

// Whether a battle scene opened at level opened can show level: its own level, and in the
// arcade every wave, as the waves follow one another in one scene. A stored level out of range
// opens level 1, as the battle itself mends it.
bool levelShownWith(int level, int opened);

// The enemy objects of one level under its level object, in the level's order.
std::vector<tf::GameObject*> buildEnemies(tf::GameObject& levelObject, const LevelData& level);

} // namespace game
