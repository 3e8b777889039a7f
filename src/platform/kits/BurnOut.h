#pragma once

#include "platform/core/Component.h"

namespace tf {

// Lets the particle system on its object burn for a while each time the object is shown, then
// stops its emission (the last flames rise and fade): a wreck burns, then only smokes.
class BurnOut final : public Component {
public:
    BurnOut() = default;

    float seconds = 8;

    void onEnable() override;
    void update() override;

private:
    float left_ = 0;
};

} // namespace tf
