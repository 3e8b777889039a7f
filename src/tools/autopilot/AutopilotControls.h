#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tf {
class Button;
class GameObject;
class TankGun;
} // namespace tf

namespace tools {

// The player's controls as the autopilot works them: HUD buttons found by object name and
// touched only while a player could touch them (shown, interactable and uppermost under a
// finger on their middle), the driving input a
// held joystick gives, and drags over the turret area. Nothing here reads the game's state.
class AutopilotControls {
public:
    // The button named name when a player could touch it now, else nullptr.
    static tf::Button* touchable(const std::string& name);
    // A tap: down and up over the button. False when it cannot be touched.
    static bool tap(const std::string& name);
    // Puts a finger down on the button (held until release()).
    static bool press(const std::string& name);
    // Lifts the finger from the button, if it is there.
    static void release(const std::string& name);

    // Throttle and steering (each -1..1) as the on-screen stick would give them; none while
    // the stick is off the screen.
    static void drive(tf::GameObject& tank, float throttle, float steering);
    // Drags over the turret area by the turn wanted (degrees right, degrees up), converted to
    // pixels at the gun's drag sensitivity. False when the area is hidden.
    static bool dragTurret(tf::GameObject& tank, float yawDegrees, float pitchDegrees);
    // The tank's gun, as getComponentInChildren finds it; looked for again only once the
    // scene's structure changed.
    static tf::TankGun* gunOf(const tf::GameObject& tank);

private:
    inline static tf::Ref<tf::GameObject> stick_;
};

} // namespace tools
