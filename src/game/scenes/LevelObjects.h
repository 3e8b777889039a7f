#pragma once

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
// carries its EnemyActive with its enemies. Positions are world positions.
std::vector<tf::GameObject*> buildLevelObjects(tf::Scene& scene,
                                               const std::vector<LevelData>& levels);

// The enemy objects of one level under its level object, in the level's order.
std::vector<tf::GameObject*> buildEnemies(tf::GameObject& levelObject, const LevelData& level);

} // namespace game
