/*
 * Builds the light's orthographic box around a focus, with the matrices to render and to sample
 * its shadow map. The focus is rounded to a grid in light space, so small moves give the same
 * matrices.
 */
#include "platform/render/ShadowFrame.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace tf {

ShadowFrame ShadowFrame::around(const Vec3& focus, float radius, const Vec3& lightDirection,
                                int mapSize, float step, float depth)
{
    const Vec3 dir = glm::normalize(lightDirection);
    // A near-vertical light is almost parallel to the Y axis, which would leave lookAt without a
    // usable sideways direction.
    const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    // The rotation depends on the light alone; only the translation follows the focus.
    const Mat4 view = glm::lookAt(Vec3(0), dir, up);
    const Vec3 local = Vec3(view * Vec4(focus, 1));
    const float texel = 2.0f * radius / static_cast<float>(std::max(mapSize, 1));
    // Radius 40 on a 2048 map gives texels of 0.039; step 1 rounds to 26 of them, a unit of about
    // 1.016.
    const float unit = std::max(std::round(step / texel), 1.0f) * texel;
    const Vec3 snapped = glm::round(local / unit) * unit;
    // The view looks down -z, so the near and far distances are negated z values.
    const Mat4 proj = glm::ortho(snapped.x - radius, snapped.x + radius, snapped.y - radius,
                                 snapped.y + radius, -snapped.z - depth, -snapped.z + depth);
    ShadowFrame f;
    f.lightViewProj = proj * view;
    const Mat4 bias = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
    f.toTexture = bias * f.lightViewProj;
    f.centre = Vec3(glm::inverse(view) * Vec4(snapped, 1));
    f.radius = radius;
    return f;
}

Vec3 shadowFocus(const Vec3& cameraPosition, const Vec3& cameraForward, float ahead)
{
    Vec3 flat(cameraForward.x, 0, cameraForward.z);
    const float len = glm::length(flat);
    // Looking straight up or down leaves no heading, so the focus keeps the camera's own x and z.
    flat = len > 1e-4f ? flat / len : Vec3(0);
    return Vec3(cameraPosition.x, 0, cameraPosition.z) + flat * ahead;
}

} // namespace tf
