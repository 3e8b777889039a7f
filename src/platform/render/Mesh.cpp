/*
 * Builds triangle geometry by appending vertices and indices, turning each triangle or quad to
 * agree with the normal it is given. The builders leave the bounds and version alone, so
 * markChanged() has to follow the last edit.
 */
#include "platform/render/Mesh.h"

#include <atomic>

namespace tf {

namespace {

std::atomic<std::uint64_t> nextMeshId{1};

} // namespace

Mesh::Mesh() : id_(nextMeshId++)
{
}

void Mesh::markChanged()
{
    ++version_;
    // front() needs at least one vertex, so an empty mesh gets zero bounds instead.
    if (positions.empty()) {
        boundsMin_ = boundsMax_ = Vec3(0);
        return;
    }
    boundsMin_ = boundsMax_ = positions.front();
    for (const Vec3& p : positions) {
        boundsMin_ = glm::min(boundsMin_, p);
        boundsMax_ = glm::max(boundsMax_, p);
    }
}

std::uint32_t Mesh::addVertex(const Vec3& position, const Vec3& normal, const Vec2& uv)
{
    positions.push_back(position);
    normals.push_back(normal);
    uvs.push_back(uv);
    return static_cast<std::uint32_t>(positions.size() - 1);
}

void Mesh::addTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& normal)
{
    const Vec3 n = glm::normalize(normal);
    // With a = (0,0,0), b = (1,0,0), c = (0,1,0) the cross product is (0,0,1), so a normal of
    // (0,0,-1) flips. The swap below moves b and c together with their uvs, so each corner keeps
    // its own.
    const bool flip = glm::dot(glm::cross(b - a, c - a), n) < 0;
    const std::uint32_t ia = addVertex(a, n, Vec2(0, 0));
    const std::uint32_t ib = addVertex(flip ? c : b, n, flip ? Vec2(0, 1) : Vec2(1, 0));
    const std::uint32_t ic = addVertex(flip ? b : c, n, flip ? Vec2(1, 0) : Vec2(0, 1));
    indices.insert(indices.end(), {ia, ib, ic});
}

void Mesh::addQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& normal,
                   const Vec2& uvMin, const Vec2& uvMax)
{
    const Vec3 n = glm::normalize(normal);
    const std::uint32_t i0 = addVertex(a, n, uvMin);
    const std::uint32_t i1 = addVertex(b, n, Vec2(uvMax.x, uvMin.y));
    const std::uint32_t i2 = addVertex(c, n, uvMax);
    const std::uint32_t i3 = addVertex(d, n, Vec2(uvMin.x, uvMax.y));
    if (glm::dot(glm::cross(b - a, c - a), n) >= 0) {
        indices.insert(indices.end(), {i0, i1, i2, i0, i2, i3});
    } else {
        // Reverses both triangles about the shared a-c diagonal; vertices and uvs stay as added.
        indices.insert(indices.end(), {i0, i2, i1, i0, i3, i2});
    }
}

} // namespace tf
