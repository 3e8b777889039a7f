/*
 * Counts the vertices and indices of all parts to reserve once, then appends each part in the
 * combined space. markChanged() comes last, since the bounds need the finished positions.
 */
#include "platform/render/MeshMerge.h"

namespace tf {

namespace {

void appendPart(Mesh& out, const MeshPart& part)
{
    const Mesh& in = *part.mesh;
    // Taken before this part adds vertices: with 24 already in out, its index 3 becomes 27.
    const auto base = static_cast<std::uint32_t>(out.positions.size());
    // Keeps normals perpendicular under uneven scale: scaling x by 2 turns (1,1,0) into (0.5,1,0),
    // still at right angles to the stretched surface.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
    for (std::size_t i = 0; i < in.positions.size(); ++i) {
        out.positions.push_back(Vec3(part.transform * Vec4(in.positions[i], 1)));
        // Zeros fill in for missing normals, and below for missing uvs, so the three arrays stay
        // equally long and one index serves them all.
        out.normals.push_back(i < in.normals.size() ? normalMatrix * in.normals[i] : Vec3(0));
        const Vec2 uv = i < in.uvs.size() ? in.uvs[i] : Vec2(0);
        out.uvs.push_back(uv * part.uvScale + part.uvOffset);
    }
    // The renderer flips the front face for a mirroring transform; baked, the triangle turns.
    const bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0;
    for (std::size_t t = 0; t + 2 < in.indices.size(); t += 3) {
        const std::uint32_t a = base + in.indices[t];
        const std::uint32_t b = base + in.indices[t + 1];
        const std::uint32_t c = base + in.indices[t + 2];
        if (mirrored) {
            out.indices.insert(out.indices.end(), {a, c, b});
        } else {
            out.indices.insert(out.indices.end(), {a, b, c});
        }
    }
}

} // namespace

std::shared_ptr<Mesh> mergeMeshes(const std::vector<MeshPart>& parts)
{
    auto out = std::make_shared<Mesh>();
    std::size_t vertices = 0;
    std::size_t indices = 0;
    for (const MeshPart& p : parts) {
        if (p.mesh) {
            vertices += p.mesh->positions.size();
            indices += p.mesh->indices.size();
        }
    }
    out->positions.reserve(vertices);
    out->normals.reserve(vertices);
    out->uvs.reserve(vertices);
    out->indices.reserve(indices);
    for (const MeshPart& p : parts) {
        if (p.mesh) {
            appendPart(*out, p);
        }
    }
    out->markChanged();
    return out;
}

} // namespace tf
