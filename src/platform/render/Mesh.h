#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace tf {

// Triangle geometry with per-vertex normals and texture coordinates. Each triangle a, b, c has
// cross(b - a, c - a) along its normal: clockwise seen from its front in the world's
// left-handed frame. The backend uploads a mesh once per version().
class Mesh {
public:
    Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> indices;

    // Unique for the life of the program, so caches can key on it.
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }
    // Call after editing the arrays: recomputes the bounds and bumps the version.
    void markChanged();

    const Vec3& boundsMin() const { return boundsMin_; }
    const Vec3& boundsMax() const { return boundsMax_; }
    Vec3 boundsCenter() const { return (boundsMin_ + boundsMax_) * 0.5f; }
    std::size_t triangleCount() const { return indices.size() / 3; }

    // Appends a triangle with one flat normal, wound to face along normal.
    void addTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& normal);
    // Appends a flat quad a-b-c-d (a convex outline in either order), wound to face normal.
    void addQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& normal,
                 const Vec2& uvMin = Vec2(0), const Vec2& uvMax = Vec2(1));
    // Appends a vertex and returns its index.
    std::uint32_t addVertex(const Vec3& position, const Vec3& normal, const Vec2& uv);

private:
    std::uint64_t id_;
    std::uint64_t version_ = 1;
    Vec3 boundsMin_{0};
    Vec3 boundsMax_{0};
};

using MeshPtr = std::shared_ptr<const Mesh>;

} // namespace tf
