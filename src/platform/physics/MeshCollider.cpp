/*
 * Holds an indexed triangle mesh and hands it out as world triangles or as a Bullet mesh shape.
 * The stored data is accepted unchecked, so both paths test the indices first: appending gives up
 * silently, while shape building says why. Zero-area triangles are left out of the Bullet shape
 * only.
 */
#include "platform/physics/MeshCollider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/ShapeTriangles.h"

namespace tf {

namespace {

// Holds the triangle data Bullet's mesh shape reads from, for as long as the shape lives.
struct MeshData {
    std::unique_ptr<btTriangleMesh> mesh;
};

// MeshData must stay the first base. Bases are built in order and destroyed in reverse, so the
// triangles exist before the Bullet shape builds its tree from them and outlive it; a plain member
// would be built too late.
class OwnedMeshShape final : private MeshData, public btBvhTriangleMeshShape {
public:
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> m)
        : MeshData{std::move(m)}, btBvhTriangleMeshShape(MeshData::mesh.get(), true)
    {
    }
};

} // namespace

MeshCollider::MeshCollider(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices))
{
}

void MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices)
{
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    shapeChanged();
}

void MeshCollider::appendWorldTriangles(std::vector<Vec3>& vertices,
                                        std::vector<std::uint32_t>& indices) const
{
    // Both checks come before the first append, so a broken mesh leaves the caller's lists
    // untouched.
    if (indices_.size() % 3 != 0) {
        return;
    }
    for (std::uint32_t i : indices_) {
        if (i >= vertices_.size()) {
            return;
        }
    }
    const Mat4 frame = shapeToWorld();
    // The lists may already hold other shapes, so indices are shifted: after 8 earlier vertices,
    // local index 2 becomes 10.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (const Vec3& v : vertices_) {
        vertices.push_back(Vec3(frame * Vec4(v, 1)));
    }
    for (std::uint32_t i : indices_) {
        indices.push_back(base + i);
    }
}

std::unique_ptr<btCollisionShape> MeshCollider::createShape(const Vec3& scale,
                                                            std::string& why) const
{
    if (vertices_.empty() || indices_.empty()) {
        why = "the mesh is empty";
        return nullptr;
    }
    if (indices_.size() % 3 != 0) {
        why = std::to_string(indices_.size()) + " indices do not make whole triangles";
        return nullptr;
    }
    for (std::uint32_t i : indices_) {
        if (i >= vertices_.size()) {
            why = "index " + std::to_string(i) + " is past the " +
                  std::to_string(vertices_.size()) + " vertices";
            return nullptr;
        }
    }
    auto mesh = std::make_unique<btTriangleMesh>(true, false);
    for (std::size_t t = 0; t < indices_.size(); t += 3) {
        const Vec3 a = vertices_[indices_[t]] * scale;
        const Vec3 b = vertices_[indices_[t + 1]] * scale;
        const Vec3 c = vertices_[indices_[t + 2]] * scale;
        // The cross product's length is twice the triangle's area, so slivers are dropped. A NaN
        // fails the comparison and is dropped too.
        if (glm::length(glm::cross(b - a, c - a)) > 1e-12f) {
            mesh->addTriangle(btVector3(a.x, a.y, a.z), btVector3(b.x, b.y, b.z),
                              btVector3(c.x, c.y, c.z), true);
        }
    }
    if (mesh->getNumTriangles() == 0) {
        why = "every triangle of the mesh has zero area at scale " + describe(scale);
        return nullptr;
    }
    return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

} // namespace tf
