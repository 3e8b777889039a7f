#pragma once

namespace tf {
class GameObject;
} // namespace tf

namespace game {

class Level_Manger;

// The battle's panels over the HUD: pause, level complete, fail, the loading overlays, the
// cover, the damage flash, the respawn, refill and health panels, the arcade wave captions
// and the cross-promotion card. Fills the controller's AllPanels (hudRoot is entry 0) and the
// panels' references; every panel but the damage flash starts inactive.
void buildGamePlayPanels(tf::GameObject& canvas, Level_Manger& manager, tf::GameObject& hudRoot);

} // namespace game
