#pragma once

#include <string>
#include <string_view>

// The store keys of the controls and settings screens. They are the game's own additions, apart
// from the seed's "Sound" and "SFX": every one carries a "Controls." or "Settings." prefix,
// which no key of the progress vocabulary (StateKeys.h) starts with, so they can never collide.
// "GraphicsQuality" is the renderer's (keys::graphicsQuality), shown by the settings panel. Kinds,
// ranges and defaults are in GameSettings.h and ControlBindings.h, and in the README.
namespace game::settingsKeys {

// int: 30, 60 or 0 (no cap). Default 60.
inline constexpr std::string_view frameRateCap = "Settings.FrameRateCap";
// int flags (0 or 1).
inline constexpr std::string_view batterySaver = "Settings.BatterySaver";
inline constexpr std::string_view cameraShake = "Settings.CameraShake";
inline constexpr std::string_view vibration = "Settings.Vibration";
inline constexpr std::string_view leftHanded = "Settings.LeftHanded";
// int percent: HUD scale 80 to 130 (default 100), button opacity 30 to 100 (default 100), pad
// stick dead zone 5 to 50 (default 20).
inline constexpr std::string_view hudScale = "Settings.HudScale";
inline constexpr std::string_view buttonOpacity = "Settings.ButtonOpacity";
inline constexpr std::string_view padDeadZone = "Settings.PadDeadZone";

// string: an SDL key name ("Space", "W", "Left Shift"); "" for no key.
inline std::string key(std::string_view action)
{
    return "Controls.Key." + std::string(action);
}
inline std::string altKey(std::string_view action)
{
    return "Controls.AltKey." + std::string(action);
}
// string: an SDL game-controller button name ("a", "righttrigger"); "" for no button.
inline std::string padButton(std::string_view action)
{
    return "Controls.Pad." + std::string(action);
}

} // namespace game::settingsKeys
