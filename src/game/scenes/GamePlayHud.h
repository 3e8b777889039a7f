#pragma once

namespace tf {
class GameObject;
class RectTransform;
class Scene;
} // namespace tf

namespace game {

class Level_Manger;

// What the HUD build hands back besides the controller's references.
struct HudObjects {
    tf::GameObject* canvas = nullptr;
    // The gameplay HUD (panel 0), which holds the controls.
    tf::GameObject* root = nullptr;
    // Where the minimap draws (top right).
    tf::RectTransform* mapRect = nullptr;
    // The screen area whose drag turns the turret.
    tf::GameObject* turretArea = nullptr;
    // The gun sight's crosshair, hidden until a gun-sight camera shows it.
    tf::GameObject* sightCrosshair = nullptr;
};

// Builds the battle HUD canvas and its panels after the layout of the game's look: the
// gameplay HUD (joystick, turret area, fire with its reload ring, flamethrower with its count,
// airstrike, zoom, view, turret reset and pause buttons, both health bars, wave and enemy
// texts, kill marker), the pause, level-complete and fail panels with their buttons, the
// loading overlay, the cover panel, the damage flash and the consumable panels, and assigns
// each to its field of the controller. Buttons call the controller's operations.
HudObjects buildGamePlayHud(tf::Scene& scene, Level_Manger& manager);

} // namespace game
