/*
 * Gathers boxes and meshes, checks them and flattens them into one triangle list.
 * validateNavBuildInput() goes through boxes, then meshes, and returns the message for the first
 * entry it refuses. flattenNavBuildInput() repeats none of the range or rotation checks, so it has
 * to come after a successful validation. Both sides use the same degenerate() test, so a mesh that
 * passes keeps at least one triangle.
 */
#include "platform/nav/NavBuildInput.h"

#include <array>
#include <cmath>
#include <sstream>

namespace tf {

namespace {

bool finite(const Vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool finite(const Quat& q)
{
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

std::string quoted(const std::string& name)
{
    return "'" + (name.empty() ? std::string("(unnamed)") : name) + "'";
}

std::string sizeText(const Vec3& s)
{
    std::ostringstream out;
    out << s.x << " x " << s.y << " x " << s.z;
    return out.str();
}

// The cross product is twice the triangle's area long, and its square is compared to save a root:
// areas up to about 5e-7 square units count as zero.
bool degenerate(const Vec3& a, const Vec3& b, const Vec3& c)
{
    const Vec3 n = glm::cross(b - a, c - a);
    return glm::dot(n, n) <= 1e-12f;
}

std::optional<std::string> checkBox(const NavBuildBox& box)
{
    const std::string what = "box " + quoted(box.name);
    // This comes first because NaN compares false with everything and would slip through the tests
    // below.
    if (!finite(box.center) || !finite(box.size) || !finite(box.rotation)) {
        return what + " has a non-finite position, rotation or size";
    }
    // A quaternion shorter than 0.001 gives no dependable direction, and appendBox() divides by
    // its length when normalising.
    if (glm::dot(box.rotation, box.rotation) < 1e-6f) {
        return what + " has a zero rotation";
    }
    if (box.size.x <= 0 || box.size.y <= 0 || box.size.z <= 0) {
        return what + " has zero or negative size (" + sizeText(box.size) + ")";
    }
    return std::nullopt;
}

std::optional<std::string> checkMesh(const NavBuildMesh& mesh)
{
    const std::string what = "mesh " + quoted(mesh.name);
    if (mesh.vertices.empty() || mesh.indices.empty()) {
        return what + " is empty";
    }
    // The loop below reads indices in threes, so a leftover one or two would take it past the end.
    if (mesh.indices.size() % 3 != 0) {
        return what + " has " + std::to_string(mesh.indices.size()) +
               " indices, not a multiple of 3";
    }
    for (const Vec3& v : mesh.vertices) {
        if (!finite(v)) {
            return what + " has a non-finite vertex";
        }
    }
    const int count = static_cast<int>(mesh.vertices.size());
    bool anyArea = false;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        std::array<int, 3> t{mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]};
        for (int index : t) {
            if (index < 0 || index >= count) {
                return what + " has index " + std::to_string(index) + " outside its " +
                       std::to_string(count) + " vertices";
            }
        }
        // The corners are read only after their indices passed the range check above. Once one
        // triangle has area the rest skip this test, but their indices are still checked.
        anyArea = anyArea ||
                  !degenerate(mesh.vertices[t[0]], mesh.vertices[t[1]], mesh.vertices[t[2]]);
    }
    if (!anyArea) {
        return what + " has only zero-area triangles";
    }
    return std::nullopt;
}

// Outward-facing triangles of a unit cube's faces, by corner index (bit 0 x, bit 1 y, bit 2 z).
constexpr std::array<int, 36> kCubeIndices = {
    0, 2, 3, 0, 3, 1, // -z
    4, 5, 7, 4, 7, 6, // +z
    0, 4, 6, 0, 6, 2, // -x
    1, 3, 7, 1, 7, 5, // +x
    0, 1, 5, 0, 5, 4, // -y
    2, 6, 7, 2, 7, 3, // +y
};

void appendBox(const NavBuildBox& box, NavTriangleSoup& soup)
{
    // Each vertex takes three floats, so this is the number of vertices already in the soup and
    // the index of the first new one: after one box, 24 floats give base 8.
    const int base = static_cast<int>(soup.vertices.size() / 3);
    const Quat rotation = glm::normalize(box.rotation);
    const Vec3 half = box.size * 0.5f;
    for (int corner = 0; corner < 8; ++corner) {
        // The corner number's bits pick the signs, in the order kCubeIndices relies on: corner 5
        // is binary 101, so +x, -y, +z.
        const Vec3 local((corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y,
                         (corner & 4) ? half.z : -half.z);
        const Vec3 p = box.center + rotation * local;
        soup.vertices.insert(soup.vertices.end(), {p.x, p.y, p.z});
    }
    for (int index : kCubeIndices) {
        // A rotation does not mirror the box, so the triangles still face outward.
        soup.indices.push_back(base + index);
    }
}

void appendMesh(const NavBuildMesh& mesh, NavTriangleSoup& soup)
{
    const int base = static_cast<int>(soup.vertices.size() / 3);
    for (const Vec3& v : mesh.vertices) {
        soup.vertices.insert(soup.vertices.end(), {v.x, v.y, v.z});
    }
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const int a = mesh.indices[i];
        const int b = mesh.indices[i + 1];
        const int c = mesh.indices[i + 2];
        // Only the indices of a zero-area triangle are left out. Its vertices stay in the soup,
        // otherwise base + index would point at the wrong vertex for the other triangles.
        if (!degenerate(mesh.vertices[a], mesh.vertices[b], mesh.vertices[c])) {
            soup.indices.insert(soup.indices.end(), {base + a, base + b, base + c});
        }
    }
}

} // namespace

void NavBuildInput::addBox(std::string name, const Vec3& center, const Vec3& size,
                           const Quat& rotation)
{
    // The values follow NavBuildBox's field order, with rotation before size, unlike the
    // parameters.
    boxes.push_back({std::move(name), center, rotation, size});
}

void NavBuildInput::addMesh(std::string name, std::vector<Vec3> vertices, std::vector<int> indices)
{
    meshes.push_back({std::move(name), std::move(vertices), std::move(indices)});
}

std::optional<std::string> validateNavBuildInput(const NavBuildInput& input)
{
    if (input.empty()) {
        return "there is no static geometry to bake";
    }
    for (const NavBuildBox& box : input.boxes) {
        if (auto error = checkBox(box)) {
            return error;
        }
    }
    for (const NavBuildMesh& mesh : input.meshes) {
        if (auto error = checkMesh(mesh)) {
            return error;
        }
    }
    return std::nullopt;
}

NavTriangleSoup flattenNavBuildInput(const NavBuildInput& input)
{
    NavTriangleSoup soup;
    for (const NavBuildBox& box : input.boxes) {
        appendBox(box, soup);
    }
    for (const NavBuildMesh& mesh : input.meshes) {
        appendMesh(mesh, soup);
    }
    return soup;
}

} // namespace tf
