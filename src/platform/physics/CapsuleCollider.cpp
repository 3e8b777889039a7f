/*
 * Turns a radius, a full height and an axis into a capsule, as world triangles or as a Bullet
 * shape. Both go through scaledSize, so they agree on dimensions. Setters store what they get;
 * degenerate values are refused only when the Bullet shape is built.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/ShapeTriangles.h"

namespace tf {

namespace {

struct CapsuleSize {
    float radius;
    float halfSegment;
};

// The radius takes the larger scale across the axis, so the caps stay round. On Y with radius 0.5,
// height 2 and scale (1, 3, 2), the radius is 1, the length 6 and the half segment 3 - 1 = 2. A
// height shorter than the two caps clamps to 0, which leaves a sphere.
CapsuleSize scaledSize(float radius, float height, CapsuleAxis axis, const Vec3& scale)
{
    const int a = static_cast<int>(axis);
    const float across = std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
    const float r = radius * across;
    const float h = height * scale[a];
    return {r, std::max(0.0f, h * 0.5f - r)};
}

} // namespace

CapsuleCollider::CapsuleCollider(float radius, float height, CapsuleAxis axis)
    : radius_(radius), height_(height), axis_(axis)
{
}

void CapsuleCollider::setRadius(float radius)
{
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height)
{
    height_ = height;
    shapeChanged();
}

void CapsuleCollider::setAxis(CapsuleAxis axis)
{
    axis_ = axis;
    shapeChanged();
}

void CapsuleCollider::appendWorldTriangles(std::vector<Vec3>& vertices,
                                           std::vector<std::uint32_t>& indices) const
{
    const CapsuleSize s = scaledSize(radius_, height_, axis_, glm::abs(transform().lossyScale()));
    appendCapsuleTriangles(unscaledShapeFrame(), s.radius, s.halfSegment, static_cast<int>(axis_),
                           vertices, indices);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::createShape(const Vec3& scale,
                                                               std::string& why) const
{
    const CapsuleSize s = scaledSize(radius_, height_, axis_, scale);
    // Height is tested on its own because the clamp in scaledSize turns a negative one into a
    // plain sphere.
    if (!(s.radius > 0) || !(height_ >= 0) || !std::isfinite(s.radius + s.halfSegment)) {
        why = "capsule radius " + std::to_string(radius_) + " and height " +
              std::to_string(height_) + " at scale " + describe(scale) + " must be positive";
        return nullptr;
    }
    // Bullet wants the distance between the cap centres, not the full height.
    const float segment = s.halfSegment * 2;
    switch (axis_) {
    case CapsuleAxis::X:
        return std::make_unique<btCapsuleShapeX>(s.radius, segment);
    case CapsuleAxis::Z:
        return std::make_unique<btCapsuleShapeZ>(s.radius, segment);
    case CapsuleAxis::Y:
        break;
    }
    return std::make_unique<btCapsuleShape>(s.radius, segment);
}

} // namespace tf
