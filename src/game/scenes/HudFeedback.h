#pragma once

#include <vector>

namespace tf {
class GameObject;
class RectTransform;
} // namespace tf

namespace game {

struct LevelData;

// The HUD's feedback layers: the campaign level's intro and enemies-left count, the aiming
// ring where the gun would hit, arrows to enemies out of view, and the marker (and clang) of a hit
// on the player. hudRoot is the HUD's safe-area root; canvas its canvas; mapRect where the
// minimap draws, which the arrows keep off.
void buildHudFeedback(tf::GameObject& canvas, tf::GameObject& hudRoot, tf::RectTransform* mapRect,
                      const std::vector<LevelData>& levels);

} // namespace game
