/*
 * Supplies a box as world triangles and as a Bullet shape. The triangles take their scale from the
 * object's matrix, while the Bullet box has it multiplied into its half extents.
 */
#include "platform/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/ShapeTriangles.h"

namespace tf {

BoxCollider::BoxCollider(const Vec3& size) : size_(size)
{
}

void BoxCollider::setSize(const Vec3& size)
{
    size_ = size;
    shapeChanged();
}

void BoxCollider::appendWorldTriangles(std::vector<Vec3>& vertices,
                                       std::vector<std::uint32_t>& indices) const
{
    appendBoxTriangles(shapeToWorld(), size_ * 0.5f, vertices, indices);
}

std::unique_ptr<btCollisionShape> BoxCollider::createShape(const Vec3& scale,
                                                           std::string& why) const
{
    const Vec3 half = size_ * scale * 0.5f;
    const float smallest = std::min({half.x, half.y, half.z});
    // The sum is finite only if each half is, which catches a NaN that the minimum can miss.
    if (!(smallest > 0) || !std::isfinite(half.x + half.y + half.z)) {
        why = "box size " + describe(size_) + " at scale " + describe(scale) +
              " must be positive on every axis";
        return nullptr;
    }
    // A wall 0.06 thick has a half extent of 0.03, so its margin becomes 0.015 instead of 0.04.
    auto shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // Bullet's margin lies inside the box; thin walls need a thinner one.
    shape->setMargin(std::min(0.04f, smallest * 0.5f));
    return shape;
}

} // namespace tf
