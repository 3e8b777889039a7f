/*
 * Exercises mergeMeshes, which bakes a list of parts (mesh, transform, uv tiling, uv offset) into
 * one mesh. Small tests use a hand-made triangle whose merged numbers can be worked out by hand.
 * The parameterised test merges a whole bevelled box under several transforms and compares the
 * winding of the triangles with their normals.
 */
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "platform/render/MeshMerge.h"
#include "platform/render/PrimitiveMeshes.h"

namespace tf {
namespace {

// One triangle facing +Y with known uvs.
MeshPtr triangle()
{
    auto m = std::make_shared<Mesh>();
    m->addTriangle(Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 0, 1), Vec3(0, 1, 0));
    m->markChanged();
    return m;
}

// The cross product is left unnormalised: its direction comes from the corner order and its length
// is twice the area, so a sliver gives nearly zero. Here t counts triangles, not indices.
Vec3 faceNormal(const Mesh& m, std::size_t t)
{
    const Vec3& a = m.positions[m.indices[t * 3]];
    const Vec3& b = m.positions[m.indices[t * 3 + 1]];
    const Vec3& c = m.positions[m.indices[t * 3 + 2]];
    return glm::cross(b - a, c - a);
}

TEST(MeshMergeTest, PartsAreTransformedAndIndicesOffset)
{
    const MeshPtr tri = triangle();
    const Mat4 moved = glm::translate(Mat4(1.0f), Vec3(10, 0, 0));
    // The second part's vertices follow the first's three, so its indices must grow by 3 or both
    // triangles would draw the first part.
    const std::shared_ptr<Mesh> m = mergeMeshes({{tri, Mat4(1.0f)}, {tri, moved}});
    ASSERT_EQ(m->positions.size(), 6u);
    ASSERT_EQ(m->indices.size(), 6u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(m->indices[i + 3], m->indices[i] + 3);
        EXPECT_EQ(m->positions[i + 3], tri->positions[i] + Vec3(10, 0, 0));
    }
    // The parts span x 0 to 1 and 10 to 11, so the merged bounds must cover both.
    EXPECT_EQ(m->boundsMax().x, 11.0f);
    EXPECT_EQ(m->boundsMin().x, 0.0f);
}

TEST(MeshMergeTest, UvTilingIsBaked)
{
    const MeshPtr tri = triangle();
    // Tiling scales before the offset is added: uv (1, 1) becomes (4.5, 2.25).
    const std::shared_ptr<Mesh> m = mergeMeshes({{tri, Mat4(1.0f), Vec2(4, 2), Vec2(0.5f, 0.25f)}});
    for (std::size_t i = 0; i < tri->uvs.size(); ++i) {
        EXPECT_EQ(m->uvs[i], tri->uvs[i] * Vec2(4, 2) + Vec2(0.5f, 0.25f));
    }
}

struct TransformCase {
    const char* name;
    Mat4 transform;
};

// The merged triangle must face where the renderer would have shown the part: along its
// transformed normal, including under a mirroring scale.
class MeshMergeFacingTest : public ::testing::TestWithParam<TransformCase> {};

TEST_P(MeshMergeFacingTest, WindingAndNormalsFollowTheTransform)
{
    const MeshPtr box = primitiveMesh(PrimitiveType::BevelBox);
    const Mat4& t = GetParam().transform;
    const std::shared_ptr<Mesh> m = mergeMeshes({{box, t}});
    ASSERT_EQ(m->triangleCount(), box->triangleCount());
    // The inverse transpose keeps normals perpendicular under uneven scale. The result is not
    // brought back to unit length: a +Y normal under a y scale of 0.5 has length 2, and the merge
    // must match that.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(t)));
    for (std::size_t tri = 0; tri < m->triangleCount(); ++tri) {
        // The same vertex number works in both meshes because the box is the only part, so its
        // indices get no offset.
        const std::uint32_t first = m->indices[tri * 3];
        const Vec3 n = m->normals[first];
        EXPECT_NEAR(glm::length(n - normalMatrix * box->normals[first]), 0, 1e-5f);
        const Vec3 face = faceNormal(*m, tri);
        // A triangle without area has no direction to compare.
        if (glm::length(face) > 1e-6f) {
            EXPECT_GT(glm::dot(face, n), 0) << "triangle " << tri;
        }
    }
}

// The rotation applies before the uneven scale, which skews the box. The mirror has a negative
// determinant, so corners kept in their old order would face against the normals.
INSTANTIATE_TEST_SUITE_P(
    Transforms, MeshMergeFacingTest,
    ::testing::Values(TransformCase{"Identity", Mat4(1.0f)},
                      TransformCase{"ScaledRotated",
                                    glm::rotate(glm::scale(Mat4(1.0f), Vec3(3, 0.5f, 7)), 0.7f,
                                                Vec3(0, 1, 0))},
                      TransformCase{"Mirrored", glm::scale(Mat4(1.0f), Vec3(-2, 1, 1))}),
    [](const auto& info) { return std::string(info.param.name); });

// A null mesh adds nothing, and an empty list still gives a mesh, only one without vertices.
TEST(MeshMergeTest, MissingMeshesAreSkipped)
{
    const std::shared_ptr<Mesh> m = mergeMeshes({{nullptr, Mat4(1.0f)}, {triangle(), Mat4(1.0f)}});
    EXPECT_EQ(m->triangleCount(), 1u);
    EXPECT_TRUE(mergeMeshes({})->positions.empty());
}

} // namespace
} // namespace tf
