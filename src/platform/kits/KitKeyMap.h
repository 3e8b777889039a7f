#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tf {

// The desktop keys of the tank kit, as named Input actions: WASD or the arrows drive, Q/E turn
// the turret (a mouse drag in the turret area does too), R/F raise and lower the barrel, space
// fires, V changes the view, Z zooms, P pauses and F1 shows the help overlay.
class KitKeyMap {
public:
    static constexpr const char* forward = "Forward";
    static constexpr const char* back = "Back";
    static constexpr const char* left = "Left";
    static constexpr const char* right = "Right";
    static constexpr const char* turretLeft = "TurretLeft";
    static constexpr const char* turretRight = "TurretRight";
    static constexpr const char* barrelUp = "BarrelUp";
    static constexpr const char* barrelDown = "BarrelDown";
    static constexpr const char* fire = "Fire";
    static constexpr const char* view = "View";
    static constexpr const char* zoom = "Zoom";
    static constexpr const char* pause = "Pause";
    static constexpr const char* help = "Help";

    // Binds every action that has no binding yet; bindings made by the game are kept.
    static void install();

    // -1..1 from the held keys and a pad's left stick: forward minus back, right minus left.
    static float throttle();
    static float steering();
    // -1..1 from the keys and the right stick: turret right minus left, barrel up minus down.
    static float turretAxis();
    static float barrelAxis();

    // Lines of the help overlay, "keys   what they do", from the keys bound now.
    static std::vector<std::string> helpLines();
    // The keys bound to an action ("P / Escape"), "-" for none; one line of them.
    static std::string keyNames(std::string_view action);
    static std::string helpLine(std::string_view action, std::string_view what);
};

} // namespace tf
