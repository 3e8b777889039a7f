#pragma once

#include "platform/physics/Collider.h"

namespace tf {

// A sphere around the centre; the largest axis of the object's scale scales the radius.
class SphereCollider final : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f);

    float radius() const { return radius_; }
    void setRadius(float radius);

    void appendWorldTriangles(std::vector<Vec3>& vertices,
                              std::vector<std::uint32_t>& indices) const override;

protected:
    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale,
                                                  std::string& why) const override;

private:
    float radius_;
};

} // namespace tf
