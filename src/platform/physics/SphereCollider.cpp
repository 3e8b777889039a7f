/*
 * Turns a radius and the object's scale into a Bullet sphere for simulation, or into triangles for
 * baking. Both paths size the sphere through the same helper, so they follow one scaling rule.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/ShapeTriangles.h"

namespace tf {

namespace {

float scaledRadius(float radius, const Vec3& scale)
{
    // Radius 0.5 at scale (1, 3, 2) gives 1.5.
    return radius * std::max({scale.x, scale.y, scale.z});
}

} // namespace

SphereCollider::SphereCollider(float radius) : radius_(radius)
{
}

void SphereCollider::setRadius(float radius)
{
    radius_ = radius;
    shapeChanged();
}

void SphereCollider::appendWorldTriangles(std::vector<Vec3>& vertices,
                                          std::vector<std::uint32_t>& indices) const
{
    // Mirrored objects have negative scale, which max would otherwise pass over.
    const float r = scaledRadius(radius_, glm::abs(transform().lossyScale()));
    // The scale is already in r, so the frame must not apply it again.
    appendCapsuleTriangles(unscaledShapeFrame(), r, 0, 1, vertices, indices);
}

std::unique_ptr<btCollisionShape> SphereCollider::createShape(const Vec3& scale,
                                                              std::string& why) const
{
    const float r = scaledRadius(radius_, scale);
    // Negated so that NaN fails too.
    if (!(r > 0) || !std::isfinite(r)) {
        why = "sphere radius " + std::to_string(radius_) + " at scale " + describe(scale) +
              " must be positive";
        return nullptr;
    }
    return std::make_unique<btSphereShape>(r);
}

} // namespace tf
