/*
 * Appends the triangles of boxes and capsules to vertex and index arrays owned by the caller. Each
 * shape is built in local space, moved by its frame, and indexed from the number of vertices
 * already present, so many shapes can share one pair of arrays. Nothing is cleared first. A small
 * formatter for vectors in messages sits beside them.
 */
#include "platform/physics/ShapeTriangles.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <numbers>
#include <utility>

namespace tf {

namespace {

void appendTransformed(const Mat4& frame, const Vec3& p, std::vector<Vec3>& vertices)
{
    // The 1 lets the frame's translation apply. The resulting w is dropped without a divide, so
    // the frame must be affine.
    vertices.push_back(Vec3(frame * Vec4(p, 1)));
}

} // namespace

void appendBoxTriangles(const Mat4& frame, const Vec3& h, std::vector<Vec3>& vertices,
                        std::vector<std::uint32_t>& indices)
{
    // Taken before any corner is added: with 20 vertices present, face 0, 2, 3 is stored as 20,
    // 22, 23.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the signs of x, y and z, so corner 5 is (+x, -y, +z). The face table
        // relies on this numbering.
        const Vec3 corner((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        appendTransformed(frame, corner, vertices);
    }
    // Counter-clockwise seen from outside.
    static constexpr std::uint32_t faces[12][3] = {
        {0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}, {0, 1, 5}, {0, 5, 4},
        {2, 6, 7}, {2, 7, 3}, {0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5},
    };
    for (const auto& f : faces) {
        for (std::uint32_t v : f) {
            indices.push_back(base + v);
        }
    }
}

void appendCapsuleTriangles(const Mat4& frame, float radius, float halfSegment, int axis,
                            std::vector<Vec3>& vertices, std::vector<std::uint32_t>& indices)
{
    constexpr int segments = 8;
    const auto base = static_cast<std::uint32_t>(vertices.size());
    const float pi = std::numbers::pi_v<float>;
    // Local Y is the capsule's axis, then mapped onto the requested one.
    const auto place = [&](const Vec3& p) {
        // Both mappings are quarter turns, not plain swaps; without the minus signs the shape
        // would be mirrored and its winding reversed.
        Vec3 q = p;
        if (axis == 0) {
            q = Vec3(p.y, -p.x, p.z);
        } else if (axis == 2) {
            q = Vec3(p.x, -p.z, p.y);
        }
        appendTransformed(frame, q, vertices);
    };
    // Rings from the top pole down; the equator is doubled to hold the straight segment.
    const float diagonal = radius * std::numbers::sqrt2_v<float> * 0.5f;
    // Pairs of ring radius and height: radius 2 with halfSegment 3 starts (0, 5), (1.41, 4.41),
    // (2, 3), then mirrors below.
    const std::pair<float, float> rings[] = {
        {0.0f, radius + halfSegment},
        {diagonal, diagonal + halfSegment},
        {radius, halfSegment},
        {radius, -halfSegment},
        {diagonal, -diagonal - halfSegment},
        {0.0f, -radius - halfSegment},
    };
    for (const auto& [r, y] : rings) {
        // The poles also get 8 vertices, all at one point, so every ring has the same stride for
        // the indexing below.
        for (int k = 0; k < segments; ++k) {
            const float theta = 2 * pi * static_cast<float>(k) / segments;
            place(Vec3(r * std::cos(theta), y, r * std::sin(theta)));
        }
    }
    const auto ringCount = static_cast<std::uint32_t>(std::size(rings));
    for (std::uint32_t i = 0; i + 1 < ringCount; ++i) {
        for (std::uint32_t k = 0; k < segments; ++k) {
            const std::uint32_t a = base + i * segments + k;
            // The modulo closes the ring: after k = 7 the neighbour is vertex 0 again.
            const std::uint32_t b = base + i * segments + (k + 1) % segments;
            const std::uint32_t c = a + segments;
            const std::uint32_t d = b + segments;
            indices.insert(indices.end(), {a, b, d, a, d, c});
        }
    }
}

std::string describe(const Vec3& v)
{
    char text[96];
    std::snprintf(text, sizeof text, "(%g, %g, %g)", static_cast<double>(v.x),
                  static_cast<double>(v.y), static_cast<double>(v.z));
    return text;
}

} // namespace tf
