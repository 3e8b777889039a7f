#pragma once

#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace tf {

// One mesh placed in a combined mesh: its transform into the combined mesh's space and the
// uv scale and offset its material would have applied (uv = mesh uv * scale + offset).
struct MeshPart {
    MeshPtr mesh;
    Mat4 transform{1.0f};
    Vec2 uvScale{1, 1};
    Vec2 uvOffset{0, 0};
};

// Bakes parts into one mesh that draws exactly as the parts drawn one by one with their
// transforms: positions transformed, normals by the inverse transpose (left unnormalised, as
// the shader would leave them), uvs with their scale and offset, and the winding turned for
// mirroring transforms. Static scenery merged this way costs one draw instead of one per part.
// Parts without a mesh are skipped.
std::shared_ptr<Mesh> mergeMeshes(const std::vector<MeshPart>& parts);

} // namespace tf
