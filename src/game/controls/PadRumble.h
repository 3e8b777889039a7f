#pragma once

#include "platform/core/Component.h"

namespace game {

// Rumbles the pads (where they have motors, and while vibration is on) when the player's gun
// fires and when the player's tank is hit, harder when the hit destroys it. It watches the
// gun's class-wide reload clock and the player's health rather than being told, so neither the
// kit nor the enemy fire needs to know about pads.
class PadRumble : public tf::Component {
public:
    PadRumble() = default;

    void start() override;
    void update() override;

private:
    float lastLoading_ = 0;
    float lastHealth_ = 0;
};

} // namespace game
