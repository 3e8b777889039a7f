#include "platform/render/Vignette.h"

#include <algorithm>

namespace tf {

float Vignette::shade(const Vec2& uv, float aspectRatio) const
{
    // Mirrors the post-effect shader so headless code can reason about the look.
    Vec2 d = (uv - Vec2(0.5f)) * 2.0f;
    d.x *= 1.0f + (aspectRatio - 1.0f) * std::clamp(roundness, 0.0f, 1.0f);
    const float r = glm::length(d) * 0.7071f;
    const float inner = 1.0f - std::clamp(smoothness, 0.01f, 1.0f);
    const float t = std::clamp((r - inner * 0.8f) / (1.0f - inner * 0.8f), 0.0f, 1.0f);
    const float s = t * t * (3 - 2 * t);
    return 1.0f - std::clamp(intensity, 0.0f, 1.0f) * s;
}

} // namespace tf
