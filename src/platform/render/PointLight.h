#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace tf {

// A light at its object's position that fades to nothing at range: a muzzle flash, a blast.
// The renderer lights each view with the few nearest to its camera.
class PointLight final : public Component {
public:
    PointLight() = default;
    ~PointLight() override;

    Color color{1.0f, 0.7f, 0.35f, 1};
    float intensity = 2;
    float range = 12;

    void onEnable() override;
    void onDisable() override;
};

} // namespace tf
