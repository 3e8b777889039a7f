#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace tf {

// Turns its object about an axis at a steady rate, on the game clock.
class Turntable final : public Component {
public:
    explicit Turntable(float degreesPerSecond = 45, Vec3 axis = Vec3(0, 1, 0))
        : degreesPerSecond_(degreesPerSecond), axis_(axis)
    {
    }

    void update() override;

private:
    float degreesPerSecond_;
    Vec3 axis_;
};

} // namespace tf
