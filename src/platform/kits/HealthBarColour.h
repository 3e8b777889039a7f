#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tf {

class Image;
class Slider;

// Paints a health bar's fill by how full it is: green, then amber below 60 %, red below 30 %,
// and pulsing while red, so a player reads danger without reading the length.
class HealthBarColour final : public Component {
public:
    HealthBarColour() = default;

    Ref<Slider> slider;
    Ref<Image> fill;

    // The fill colour at a fraction (0..1) of full health, time seconds into a pulse.
    static Color colourAt(float fraction, float time);

    void update() override;

private:
    float time_ = 0;
};

} // namespace tf
