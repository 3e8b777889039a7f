#pragma once

#include "platform/physics/Collider.h"

namespace tf {

// A box of the given full size around the centre, in the object's local space.
class BoxCollider final : public Collider {
public:
    explicit BoxCollider(const Vec3& size = Vec3(1));

    const Vec3& size() const { return size_; }
    void setSize(const Vec3& size);

    void appendWorldTriangles(std::vector<Vec3>& vertices,
                              std::vector<std::uint32_t>& indices) const override;

protected:
    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale,
                                                  std::string& why) const override;

private:
    Vec3 size_;
};

} // namespace tf
