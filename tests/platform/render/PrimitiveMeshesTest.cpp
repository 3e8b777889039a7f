/*
 * Checks the built-in shapes as the renderer relies on them. One table of shapes feeds four
 * parameterised tests, which cover array sizes and index range, bounds, normals and winding.
 * Separate tests cover the sharing of cached meshes, the triangle count of the bevelled box and
 * the effect of markChanged after an edit.
 */
#include <gtest/gtest.h>

#include "platform/render/PrimitiveMeshes.h"

namespace tf {
namespace {

// The shapes are centred on the origin, so half extents give both bounds: a cylinder with 1 in y
// is 2 tall, and the plane with 5 is 10 by 10 and has no height.
struct ShapeCase {
    const char* name;
    PrimitiveType type;
    Vec3 halfExtents;
};

// Every primitive with the extents its documentation promises.
const ShapeCase shapes[] = {
    {"Box", PrimitiveType::Box, {0.5f, 0.5f, 0.5f}},
    {"BevelBox", PrimitiveType::BevelBox, {0.5f, 0.5f, 0.5f}},
    {"Cylinder", PrimitiveType::Cylinder, {0.5f, 1, 0.5f}},
    {"Cone", PrimitiveType::Cone, {0.5f, 0.5f, 0.5f}},
    {"Sphere", PrimitiveType::Sphere, {0.5f, 0.5f, 0.5f}},
    {"Plane", PrimitiveType::Plane, {5, 0, 5}},
    {"Capsule", PrimitiveType::Capsule, {0.5f, 1, 0.5f}},
};

class PrimitiveMeshTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveMeshTest, ArraysAgreeAndIndicesStayInRange)
{
    const MeshPtr m = primitiveMesh(GetParam().type);
    ASSERT_FALSE(m->positions.empty());
    // Normals and uvs are looked up with the same index as positions, so all three arrays must be
    // equally long.
    EXPECT_EQ(m->normals.size(), m->positions.size());
    EXPECT_EQ(m->uvs.size(), m->positions.size());
    ASSERT_EQ(m->indices.size() % 3, 0u);
    ASSERT_GT(m->triangleCount(), 0u);
    for (std::uint32_t i : m->indices) {
        ASSERT_LT(i, m->positions.size());
    }
}

TEST_P(PrimitiveMeshTest, BoundsMatchTheDocumentedSize)
{
    const MeshPtr m = primitiveMesh(GetParam().type);
    const Vec3 h = GetParam().halfExtents;
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(m->boundsMax()[axis], h[axis], 1e-3f) << "axis " << axis;
        EXPECT_NEAR(m->boundsMin()[axis], -h[axis], 1e-3f) << "axis " << axis;
    }
}

TEST_P(PrimitiveMeshTest, NormalsAreUnitAndPointOutward)
{
    const MeshPtr m = primitiveMesh(GetParam().type);
    const bool flat = GetParam().type == PrimitiveType::Plane;
    for (std::size_t i = 0; i < m->positions.size(); ++i) {
        const Vec3& n = m->normals[i];
        ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f) << "vertex " << i;
        // The plane runs through the origin, so a direction from the centre lies within it and its
        // dot product with the normal is zero. It is checked against +Y instead.
        if (flat) {
            EXPECT_GT(n.y, 0.99f);
            continue;
        }
        // Every shape is convex around its centre, so outward means away from the origin.
        const Vec3& p = m->positions[i];
        // A vertex at the centre itself has no outward direction.
        if (glm::length(p) > 1e-3f) {
            ASSERT_GT(glm::dot(n, p), 0.0f)
                << "vertex " << i << " at " << p.x << "," << p.y << "," << p.z;
        }
    }
}

TEST_P(PrimitiveMeshTest, TrianglesAreWoundToFaceTheirNormals)
{
    // The renderer culls back faces: a triangle wound against its normal would vanish.
    const MeshPtr m = primitiveMesh(GetParam().type);
    for (std::size_t t = 0; t < m->indices.size(); t += 3) {
        const Vec3& a = m->positions[m->indices[t]];
        const Vec3& b = m->positions[m->indices[t + 1]];
        const Vec3& c = m->positions[m->indices[t + 2]];
        const Vec3 cross = glm::cross(b - a, c - a);
        if (glm::length(cross) < 1e-7f) {
            continue; // degenerate pole triangles of the sphere bands cover nothing
        }
        // Corners of a curved shape have different normals; their sum points along the average,
        // which the winding must agree with. Only its sign counts, so it needs no normalising.
        const Vec3 n = m->normals[m->indices[t]] + m->normals[m->indices[t + 1]] +
                       m->normals[m->indices[t + 2]];
        ASSERT_GT(glm::dot(cross, n), 0.0f) << "triangle " << t / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveMeshTest, ::testing::ValuesIn(shapes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrimitiveMeshCache, OneMeshPerKindSharedByCallers)
{
    // Repeated calls return the very same mesh object, so a change made to one caller's mesh would
    // show up for all of them.
    EXPECT_EQ(primitiveMesh(PrimitiveType::Box).get(), primitiveMesh(PrimitiveType::Box).get());
    EXPECT_NE(primitiveMesh(PrimitiveType::Box).get(),
              primitiveMesh(PrimitiveType::BevelBox).get());
    EXPECT_NE(primitiveMesh(PrimitiveType::Box)->id(), primitiveMesh(PrimitiveType::Sphere)->id());
}

TEST(PrimitiveMeshCache, BevelAddsChamfersButKeepsTheBox)
{
    const MeshPtr plain = primitiveMesh(PrimitiveType::Box);
    const MeshPtr bevel = primitiveMesh(PrimitiveType::BevelBox);
    // Six faces of two triangles each.
    EXPECT_EQ(plain->triangleCount(), 12u);
    // 6 faces, 12 edge strips (2 triangles each) and 8 corner triangles.
    EXPECT_EQ(bevel->triangleCount(), 12u + 24u + 8u);
}

TEST(MeshEdit, MarkChangedBumpsVersionAndRecomputesBounds)
{
    // This test edits a mesh from makeBox and not the cached one, since tripling the shared box
    // would spoil it for the other tests.
    auto m = makeBox();
    const auto before = m->version();
    for (Vec3& p : m->positions) {
        p *= 3.0f;
    }
    // Positions are written directly, so the mesh learns of the edit only through this call. The
    // half extent of 0.5 times 3 gives the new bound of 1.5.
    m->markChanged();
    EXPECT_GT(m->version(), before);
    EXPECT_NEAR(m->boundsMax().x, 1.5f, 1e-5f);
}

} // namespace
} // namespace tf
