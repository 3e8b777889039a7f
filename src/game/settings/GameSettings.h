#pragma once

#include "platform/core/StaticReset.h"

namespace game {

// What the settings hold; the defaults are a fresh player's.
struct GameSettingsValues {
    int graphicsQuality = 2; // high
    int frameRateCap = 60;
    bool batterySaver = false;
    bool cameraShake = true;
    bool vibration = true;
    bool leftHanded = false;
    int hudScale = 100;      // percent
    int buttonOpacity = 100; // percent
    int padDeadZone = 20;    // percent of the stick's throw
};

// The player's settings beyond the two volumes: graphics quality, frame-rate cap, battery
// saver, camera shake, vibration, and the touch layout and pad dead zone of the controls
// screen. Each is stored at once under its key (SettingsKeys.h) and applied at once; load()
// reads them all (defaults for absent keys, and for bad ones with one line on stderr) and
// applies them. The battery saver holds the game to 30 frames a second and the low graphics
// quality while it is on, without changing the two settings it overrides, and lets the screen
// sleep outside battles.
class GameSettings {
public:
    // Graphics quality (the renderer's "GraphicsQuality").
    static constexpr int qualityLow = 0;
    static constexpr int qualityMedium = 1;
    static constexpr int qualityHigh = 2;
    static constexpr int defaultQuality = qualityHigh;
    // Frame-rate caps; 0 is none.
    static constexpr int capUnlimited = 0;
    static constexpr int defaultFrameRateCap = 60;
    static constexpr int batterySaverFrameRate = 30;
    static constexpr int minHudScale = 80;
    static constexpr int maxHudScale = 130;
    static constexpr int minButtonOpacity = 30;
    static constexpr int minPadDeadZone = 5;
    static constexpr int maxPadDeadZone = 50;

    using Values = GameSettingsValues;

    static void load();
    static const Values& values() { return values_; }

    static void setGraphicsQuality(int quality);
    static void setFrameRateCap(int fps);
    static void setBatterySaver(bool on);
    static void setCameraShake(bool on);
    static void setVibration(bool on);
    static void setLeftHanded(bool on);
    static void setHudScale(int percent);
    static void setButtonOpacity(int percent);
    static void setPadDeadZone(int percent);

    // What runs, with the battery saver's overrides.
    static int effectiveGraphicsQuality();
    static int effectiveFrameRateCap();

    // Pushes the values into the engine: frame pacing, shake, rumble, dead zone, screen sleep.
    static void apply();

    static void resetStatics() { values_ = Values{}; }

private:
    inline static Values values_;
    inline static tf::StaticReset resetHook{&GameSettings::resetStatics};
};

} // namespace game
