#pragma once

#include "platform/core/Component.h"

namespace tf {

// On an explosion: leaves a ScorchMark of radius on the ground under it when it starts.
class ScorchOnBurst final : public Component {
public:
    explicit ScorchOnBurst(float r = 2.2f) : radius(r) {}

    float radius;

    void start() override;
};

} // namespace tf
