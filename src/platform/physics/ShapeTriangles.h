#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace tf {

// Triangle soups of the primitive shapes, for baking and bounds.
void appendBoxTriangles(const Mat4& frame, const Vec3& halfExtents, std::vector<Vec3>& vertices,
                        std::vector<std::uint32_t>& indices);
// A capsule along frame's axis (0 x, 1 y, 2 z); halfSegment 0 gives a sphere. Its poles and
// equator lie on the true surface, so bounds are exact.
void appendCapsuleTriangles(const Mat4& frame, float radius, float halfSegment, int axis,
                            std::vector<Vec3>& vertices, std::vector<std::uint32_t>& indices);
// "(x, y, z)" for messages.
std::string describe(const Vec3& v);

} // namespace tf
