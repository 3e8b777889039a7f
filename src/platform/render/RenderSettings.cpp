/*
 * Restores the shared scene look to its fields' starting values, which must stay equal to those
 * here, and derives fog density.
 */
#include "platform/render/RenderSettings.h"

#include <cmath>

namespace tf {

void RenderSettings::reset()
{
    sky = SkyGradient{};
    fog = false;
    fogColor = Color::fromHex(0xcfe3f5);
    fogDensity = 0.01f;
    ambientLight = Color::fromHex(0xb8b0a0);
    ambientIntensity = 0.55f;
    hazeColor = Color::fromHex(0xcfe3f5);
    hazeDensity = 0;
    holdLastFrame = false;
    seeThrough = SeeThroughLine{};
}

// For 100 units the result is about 0.0198; a zero or negative distance gives 0.
float RenderSettings::fogDensityForDistance(float distance)
{
    // exp(-x^2) = 0.02 at x = sqrt(-ln 0.02) ~ 1.978.
    return distance > 0 ? std::sqrt(-std::log(0.02f)) / distance : 0.0f;
}

} // namespace tf
