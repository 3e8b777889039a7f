#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace tf {

// Screen-edge darkening with chromatic aberration for the Camera on the same object (the
// scope look). Switched with setEnabled; the camera then draws through an offscreen image.
class Vignette final : public Component {
public:
    Vignette() = default;

    float intensity = 0.55f;          // darkness at the corners, 0 to 1
    float smoothness = 0.45f;         // width of the falloff, 0 to 1
    float roundness = 1;              // 1: circular on any aspect ratio
    float chromaticAberration = 0.5f; // colour split at the edges, in percent of the width
    Color color{0, 0, 0, 1};

    // Darkening factor (1 untouched, 0 fully color) at a point of the viewport, uv in 0..1.
    float shade(const Vec2& uv, float aspectRatio) const;
};

} // namespace tf
