#pragma once

#include <vector>

namespace tf {
class GameObject;
} // namespace tf

namespace game {

class Level_Manger;
struct LevelData;

// The battle's panels over the HUD: pause, level complete, fail, the loading overlays, the
// cover, the damage flash, the respawn, refill and health panels, the arcade wave captions
// and the cross-promotion card. Fills the controller's AllPanels (hudRoot is entry 0) and the
// panels' references; every panel but the damage flash starts inactive.
void buildGamePlayPanels(tf::GameObject& canvas, Level_Manger& manager, tf::GameObject& hudRoot);

// Writes each wave's objective into its panel: entry i of the controller's Objectives comes
// before level 51 + i.
void setWaveObjectives(Level_Manger& manager, const std::vector<LevelData>& levels);

} // namespace game
