/*
 * Checks the health bar's colour at chosen fill fractions and that it changes over time only when
 * the bar is low.
 */
#include <gtest/gtest.h>

#include "platform/kits/HealthBarColour.h"

namespace tf {
namespace {

// A row with both flags false stands for amber, which gets checks of its own.
struct ColourCase {
    float fraction;
    const char* what;
    bool greenest; // green above red and blue
    bool reddest;  // red clearly above green
};

const ColourCase colours[] = {
    {1.0f, "full: green", true, false},   {0.75f, "most: green", true, false},
    {0.45f, "half: amber", false, false}, {0.2f, "low: red", false, true},
    {0.0f, "empty: red", false, true},
};

TEST(HealthBarColour, GreenThenAmberThenRedAndPulsingWhenLow)
{
    for (const ColourCase& c : colours) {
        const Color k = HealthBarColour::colourAt(c.fraction, 0);
        EXPECT_EQ(k.g > k.r && k.g > k.b, c.greenest) << c.what;
        // Red must exceed green by more than 1.6 times, so an amber with both channels high does
        // not pass as red.
        EXPECT_EQ(k.r > k.g * 1.6f, c.reddest) << c.what;
        if (!c.greenest && !c.reddest) {
            EXPECT_GT(k.r, 0.8f) << c.what;
            EXPECT_GT(k.g, 0.5f) << c.what;
        }
    }
    // Same fraction at two times, so a difference in green can only come from the pulse.
    const Color a = HealthBarColour::colourAt(0.2f, 0.0f);
    const Color b = HealthBarColour::colourAt(0.2f, 0.13f);
    EXPECT_GT(std::abs(a.g - b.g), 0.05f) << "the low bar pulses";
    EXPECT_EQ(HealthBarColour::colourAt(0.8f, 0.0f), HealthBarColour::colourAt(0.8f, 0.13f))
        << "a healthy bar is steady";
}

} // namespace
} // namespace tf
