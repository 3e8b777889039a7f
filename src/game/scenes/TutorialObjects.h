#pragma once

#include <vector>

namespace tf {
class Camera;
class GameObject;
} // namespace tf

namespace game {

struct LevelData;

// Gives every level object its tutorial director: a child "Demo" whose Demo is wired to the
// HUD controls of hudRoot, the gameplay camera and, where the level's data has a tutorial, to
// that level's lists, objects and hints; builds the level's demo camera, direction arrows, the
// stand-in for level 2's second enemy, the oil tank fire, the airstrike's demonstration flight
// and the look of the joystick markers. levels and data are in the same order. Call inside
// the scene build, after the level objects and the HUD.
void buildTutorialDirectors(tf::GameObject& hudRoot, tf::Camera& mainCam,
                            const std::vector<tf::GameObject*>& levels,
                            const std::vector<LevelData>& data);

} // namespace game
