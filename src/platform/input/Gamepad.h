#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace tf {

// The buttons of a pad as SDL's game-controller layer names them (Xbox layout), with the two
// triggers counted as buttons once pulled past half way.
enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    LeftTrigger,
    RightTrigger,
    Count
};

// Analog inputs: sticks -1..1 (x right, y down, as SDL reports them), triggers 0..1.
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// Game pads through SDL's game-controller layer, whose mapping database knows the common pads
// without set-up (SDL_GAMECONTROLLERCONFIG adds more). Every pad plugged in is opened, and
// pads come and go while the game runs. Input's frame start polls them (beginFrame), so the
// state below is the same all frame long: with several pads, buttons count when held on any
// of them and each axis takes the pad that moves it furthest. Sticks have a radial dead zone,
// rescaled so a stick just past it reads just above 0. Main thread only.
class Gamepad {
public:
    static constexpr float defaultDeadZone = 0.2f;

    // Polls the pads: opens new ones, drops unplugged ones, reads buttons and axes.
    static void beginFrame();
    // Off, beginFrame leaves SDL alone: a run with nobody at it (headless) skips the device
    // scan each frame costs. On by default.
    static void setPolling(bool on) { polling_ = on; }
    // Closes every pad and forgets the state; the next frame opens the pads again.
    static void reset();

    static int count();
    static bool connected() { return count() > 0; }
    // The first pad's name, empty without a pad.
    static std::string name();
    // A pad went away this frame (unplugged, battery out).
    static bool disconnectedThisFrame();

    static float axis(PadAxis a);
    static Vec2 leftStick();
    static Vec2 rightStick();
    static bool button(PadButton b);
    static bool buttonDown(PadButton b);
    static bool buttonUp(PadButton b);
    static bool anyButtonDown();

    // Stick dead zone, 0 to 0.9 of the full throw.
    static float deadZone();
    static void setDeadZone(float zone);

    // Rumbles every pad that can for a while, strengths 0..1 for the low (heavy) and high
    // (light) motors. Nothing while rumble is switched off. True when some pad took it.
    static bool rumble(float low, float high, float seconds);
    static bool rumbleEnabled();
    static void setRumbleEnabled(bool on);

    // The store's names of buttons ("a", "righttrigger") and back; unknown names give nothing.
    static std::string_view buttonName(PadButton b);
    static std::optional<PadButton> buttonFromName(std::string_view name);
    // A short label for a screen ("A", "RT", "D-pad up").
    static std::string_view buttonLabel(PadButton b);

private:
    inline static bool polling_ = true;
};

} // namespace tf
