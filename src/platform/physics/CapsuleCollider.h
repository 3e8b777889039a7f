#pragma once

#include "platform/physics/Collider.h"

namespace tf {

// Axis of a capsule in the object's local space.
enum class CapsuleAxis { X, Y, Z };

// A capsule around the centre: height is the full length including both caps.
class CapsuleCollider final : public Collider {
public:
    explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f,
                             CapsuleAxis axis = CapsuleAxis::Y);

    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    CapsuleAxis axis() const { return axis_; }
    void setAxis(CapsuleAxis axis);

    void appendWorldTriangles(std::vector<Vec3>& vertices,
                              std::vector<std::uint32_t>& indices) const override;

protected:
    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale,
                                                  std::string& why) const override;

private:
    float radius_;
    float height_;
    CapsuleAxis axis_;
};

} // namespace tf
