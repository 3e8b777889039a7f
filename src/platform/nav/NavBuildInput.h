#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace tf {

// A solid box in world space: centre, rotation and full size along its local axes.
struct NavBuildBox {
    std::string name;
    Vec3 center{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 size{1};
};

// An indexed triangle mesh in world space; three indices per triangle.
struct NavBuildMesh {
    std::string name;
    std::vector<Vec3> vertices;
    std::vector<int> indices;
};

// The static geometry a navigation mesh is baked from, in world space. Each entry carries the
// name of the object it came from, so a refusal can say which one is wrong.
struct NavBuildInput {
    std::vector<NavBuildBox> boxes;
    std::vector<NavBuildMesh> meshes;

    void addBox(std::string name, const Vec3& center, const Vec3& size,
                const Quat& rotation = Quat(1, 0, 0, 0));
    void addMesh(std::string name, std::vector<Vec3> vertices, std::vector<int> indices);
    bool empty() const { return boxes.empty() && meshes.empty(); }
};

// Why the input cannot be baked (naming the offending object), or nothing when it can.
std::optional<std::string> validateNavBuildInput(const NavBuildInput& input);

// The input as one triangle soup ready for rasterising: xyz floats and index triples.
// Zero-area triangles are dropped. Call on validated input only.
struct NavTriangleSoup {
    std::vector<float> vertices;
    std::vector<int> indices;
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
};
NavTriangleSoup flattenNavBuildInput(const NavBuildInput& input);

} // namespace tf
