#pragma once

#include "platform/physics/Collider.h"

namespace tf {

// A static triangle mesh in the object's local space (ground, ramps, building shells). It
// never moves with a Rigidbody: on an object with one it is refused.
class MeshCollider final : public Collider {
public:
    MeshCollider() = default;
    MeshCollider(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices);

    // Three indices per triangle.
    void setMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices);
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }

    void appendWorldTriangles(std::vector<Vec3>& vertices,
                              std::vector<std::uint32_t>& indices) const override;

protected:
    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale,
                                                  std::string& why) const override;
    bool movable() const override { return false; }

private:
    std::vector<Vec3> vertices_;
    std::vector<std::uint32_t> indices_;
};

} // namespace tf
