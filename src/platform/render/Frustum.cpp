/*
 * Adds and subtracts the rows of a view-projection matrix to get six inward-facing planes, then
 * tests a sphere's centre against them one by one.
 */
#include "platform/render/Frustum.h"

namespace tf {

Frustum Frustum::fromViewProjection(const Mat4& m)
{
    const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    Frustum f{{r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2}};
    for (Vec4& p : f.planes) {
        // Unit normals make dot plus w a true distance, comparable with a radius.
        p /= glm::length(Vec3(p));
    }
    return f;
}

bool Frustum::containsSphere(const Vec3& centre, float radius) const
{
    for (const Vec4& p : planes) {
        if (glm::dot(Vec3(p), centre) + p.w < -radius) {
            return false;
        }
    }
    return true;
}

} // namespace tf
