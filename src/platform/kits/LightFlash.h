#pragma once

#include "platform/core/Component.h"

namespace tf {

// Fades the PointLight on its object from its intensity to dark over seconds after it is
// shown, then switches the light off: the brief light of a shot or a blast.
class LightFlash final : public Component {
public:
    LightFlash() = default;

    float seconds = 0.15f;

    void onEnable() override;
    void update() override;

private:
    float peak_ = -1;
    float age_ = 0;
};

} // namespace tf
