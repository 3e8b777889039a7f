#pragma once

#include "platform/core/Math.h"

namespace tf {

// A camera's view volume as six planes (a, b, c, d; inside where dot >= 0), for culling by
// bounding sphere.
struct Frustum {
    Vec4 planes[6];

    static Frustum fromViewProjection(const Mat4& viewProj);
    // False only when the sphere lies wholly outside one plane.
    bool containsSphere(const Vec3& centre, float radius) const;
};

} // namespace tf
