#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace tf {

// A directional light (the sun): parallel rays along its object's forward axis. The first
// enabled one lights the scene; without one, only the ambient light does.
class Light final : public Component {
public:
    Light() = default;
    ~Light() override;

    Color color{1.0f, 0.96f, 0.88f, 1};
    float intensity = 1;

    // Direction the light travels, in world space.
    Vec3 direction() const;
    // The light that shades the scene, or nullptr.
    static Light* sun();

    void onEnable() override;
    void onDisable() override;
};

} // namespace tf
