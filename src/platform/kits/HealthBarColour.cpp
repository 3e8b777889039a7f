/*
 * Turns a slider's position into a fill colour at each update: the value becomes a fraction of the
 * slider's range, and colourAt picks the colour band from it. The pulse clock runs on unscaled
 * time, so it does not follow the game's time scale.
 */
#include "platform/kits/HealthBarColour.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace tf {

namespace {

const Color kGreen = Color::fromHex(0x6fd35a);
const Color kAmber = Color::fromHex(0xf2b233);
const Color kRed = Color::fromHex(0xe8412f);

Color mix(const Color& a, const Color& b, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

} // namespace

Color HealthBarColour::colourAt(float fraction, float time)
{
    // Blends over the first tenth of the band: 0.65 is halfway from amber to green, 0.7 and above
    // is full green.
    if (fraction >= 0.6f) {
        return mix(kAmber, kGreen, (fraction - 0.6f) / 0.1f);
    }
    if (fraction >= 0.3f) {
        return mix(kRed, kAmber, (fraction - 0.3f) / 0.1f);
    }
    // Low: red, brightening and dimming about twice a second.
    const float pulse = 0.5f + 0.5f * std::sin(time * 12.0f);
    return mix(kRed, Color{1, 0.75f, 0.7f, 1}, pulse * 0.55f);
}

void HealthBarColour::update()
{
    Slider* s = slider.get();
    Image* f = fill.get();
    if (!s || !f) {
        return;
    }
    time_ += Time::unscaledDeltaTime();
    const float range = s->maxValue() - s->minValue();
    // An empty range counts as 0, the low band, instead of dividing by zero.
    const float fraction = range > 0 ? (s->value() - s->minValue()) / range : 0;
    f->color = colourAt(fraction, time_);
}

} // namespace tf
