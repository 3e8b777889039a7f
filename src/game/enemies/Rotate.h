#pragma once

#include "platform/core/Component.h"

namespace game {

// A spinning part: turns about its local up axis at 10000 degrees per second of game time.
class Rotate : public tf::Component {
public:
    Rotate() = default;

    static constexpr float kDegreesPerSecond = 10000;

    void update() override;
};

} // namespace game
