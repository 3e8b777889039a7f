#pragma once

#include "platform/core/Math.h"
#include "platform/core/StaticReset.h"

namespace tf {

// A line of sight that scenery opens along: from a camera that could not get clear of a wall
// to the point it looks at. Surfaces whose material allows it are dithered away within radius
// of the line.
struct SeeThroughLine {
    bool on = false;
    Vec3 from{0};
    Vec3 to{0};
    float radius = 1.6f;
};

// The sky material: a vertical gradient from the zenith to the horizon.
struct SkyGradient {
    Color top = Color::fromHex(0x5b8fd6);
    Color horizon = Color::fromHex(0xcfe3f5);
};

// Scene-wide look: sky, fog and ambient light. Class-wide, like the host engine's; a scene
// builder sets them and reset() restores the defaults.
class RenderSettings {
public:
    inline static SkyGradient sky;
    inline static bool fog = false;
    inline static Color fogColor = Color::fromHex(0xcfe3f5);
    // Exponential squared: visibility = exp(-(density * distance)^2).
    inline static float fogDensity = 0.01f;
    inline static Color ambientLight = Color::fromHex(0xb8b0a0);
    inline static float ambientIntensity = 0.55f;
    // Distance haze where the scene has no fog (the city's streets end in haze, not a wall):
    // the environment's look, not a switch of the game's. Density 0 turns it off.
    inline static Color hazeColor = Color::fromHex(0xcfe3f5);
    inline static float hazeDensity = 0;
    // A frame in which no camera draws shows the last drawn world again (under the panels of
    // a battle that has ended) instead of black.
    inline static bool holdLastFrame = false;
    // Set each frame by the camera rig that needs it; off otherwise.
    inline static SeeThroughLine seeThrough;

    static void reset();
    // Density at which fog hides about 98 % of an object at the given distance.
    static float fogDensityForDistance(float distance);

private:
    inline static StaticReset resetHook{&RenderSettings::reset};
};

} // namespace tf
