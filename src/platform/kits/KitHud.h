#pragma once

#include <array>

namespace tf {

class DashboardButton;
class DashboardCounter;
class GameObject;
class Image;
class Joystick;
class KitHelpOverlay;
class RectTransform;
class TurretControlArea;

// The tank kit's HUD as built by buildKitHud: every piece is a UI object under the canvas.
struct KitHud {
    GameObject* canvas = nullptr;
    Joystick* joystick = nullptr;
    TurretControlArea* turretArea = nullptr;
    // Fire, start engine, headlights, change camera, change ammunition.
    std::array<DashboardButton*, 5> buttons{};
    DashboardCounter* counter = nullptr;
    Image* reloadRing = nullptr; // radial fill around the fire button
    RectTransform* minimapRect = nullptr;
    GameObject* crosshair = nullptr; // shown with a gun sight
    KitHelpOverlay* help = nullptr;
};

// Builds the kit's HUD on a new root "KitHUD" with a Canvas (1280 x 720 reference): the
// joystick bottom left, the turret drag area over the right half, the fire button bottom
// right with its counter and reload ring, the four small dashboard buttons beside it, the
// minimap rect top right with its frame, the gun-sight crosshair (hidden) and the F1 help.
KitHud buildKitHud();

} // namespace tf
