/*
 * Builds the basic shapes as indexed triangle meshes and shares one default copy of each. The make
 * functions assemble a mesh from helpers that append box faces, side rings, caps or sphere bands,
 * and pass it through finish before returning it. The round pieces start their indices at the
 * mesh's current vertex count, so they can be added one after another. primitiveMesh calls the
 * generators with its chosen defaults, under a lock, the first time a type is asked for.
 */
#include "platform/render/PrimitiveMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

namespace tf {

namespace {

constexpr float pi = 3.14159265358979f;

// Face, edge and corner pieces of a box whose edges are chamfered by bevel.
void addBevelBoxFaces(Mesh& m, float h, float b)
{
    // Faces lie at h but reach only to in along their own plane, which leaves room for the
    // chamfers. With h 0.5 and a bevel of 0.06, in is 0.44.
    const float in = h - b;
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (float s : {-1.0f, 1.0f}) {
            std::array<Vec3, 4> q{};
            const float cu[4] = {-in, in, in, -in};
            const float cv[4] = {-in, -in, in, in};
            for (int i = 0; i < 4; ++i) {
                // The corners go round in the same order for both signs of s, so the order alone
                // does not tell outside from inside; the normal passed with them does.
                q[i][axis] = s * h;
                q[i][u] = cu[i];
                q[i][v] = cv[i];
            }
            Vec3 n(0);
            n[axis] = s;
            m.addQuad(q[0], q[1], q[2], q[3], n);
        }
    }
    // Without a bevel, in equals h and the six faces already meet. The strips and corners below
    // would have no area.
    if (b <= 0) {
        return;
    }
    // Edges: one chamfer strip per pair of axes and pair of signs, running along the third.
    for (int along = 0; along < 3; ++along) {
        const int a1 = (along + 1) % 3;
        const int a2 = (along + 2) % 3;
        for (float s1 : {-1.0f, 1.0f}) {
            for (float s2 : {-1.0f, 1.0f}) {
                Vec3 p0(0), p1(0), p2(0), p3(0), n(0);
                // Each strip joins the border of the a1 face, at (h, in), to the border of the a2
                // face, at (in, h). Three directions times four sign pairs give 12 strips.
                p0[a1] = p3[a1] = s1 * h;
                p0[a2] = p3[a2] = s2 * in;
                p1[a1] = p2[a1] = s1 * in;
                p1[a2] = p2[a2] = s2 * h;
                p0[along] = p1[along] = -in;
                p2[along] = p3[along] = in;
                n[a1] = s1;
                n[a2] = s2;
                m.addQuad(p0, p1, p2, p3, n);
            }
        }
    }
    for (float sx : {-1.0f, 1.0f}) {
        for (float sy : {-1.0f, 1.0f}) {
            for (float sz : {-1.0f, 1.0f}) {
                // Each of the eight corners takes one vertex from each of the three faces that
                // meet there, closing the gap left between the ends of three strips.
                m.addTriangle(Vec3(sx * h, sy * in, sz * in), Vec3(sx * in, sy * h, sz * in),
                              Vec3(sx * in, sy * in, sz * h), Vec3(sx, sy, sz));
            }
        }
    }
}

// A ring of smooth side quads between two heights, radius r0 at y0 and r1 at y1.
void addSide(Mesh& m, int segments, float y0, float r0, float y1, float r1, float v0, float v1)
{
    // The normal's upward part, which tilts it off the horizontal as the radius shrinks: 0 for a
    // cylinder, about 0.5 for the default cone. y1 must be above y0; equal heights would divide by
    // zero and swapped ones would turn the triangles inward.
    const float slope = (r0 - r1) / (y1 - y0);
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    // The first column is repeated at the end because u is 0 on one side of the seam and 1 on the
    // other. 20 segments make 21 columns, or 42 vertices.
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const float a = t * 2 * pi;
        const float c = std::cos(a), s = std::sin(a);
        const Vec3 n = glm::normalize(Vec3(c, slope, s));
        m.addVertex(Vec3(c * r0, y0, s * r0), n, Vec2(t, v0));
        m.addVertex(Vec3(c * r1, y1, s * r1), n, Vec2(t, v1));
    }
    for (int i = 0; i < segments; ++i) {
        const std::uint32_t a = base + 2 * static_cast<std::uint32_t>(i);
        // a: bottom, a+1: top; the next column is a+2, a+3. Angle grows from +X toward +Z,
        // so bottom, top, next-top faces outward under the winding rule.
        const std::array<std::uint32_t, 6> tri = {a, a + 1, a + 3, a, a + 3, a + 2};
        m.indices.insert(m.indices.end(), tri.begin(), tri.end());
    }
}

// Adds a flat disc as a fan round a centre vertex. It has its own rim vertices rather than sharing
// the side's, so the edge between them keeps a hard change of normal. ny is 1 for a cap facing up
// and -1 for one facing down, and also picks the triangle order that faces that way.
void addCap(Mesh& m, int segments, float y, float r, float ny)
{
    const Vec3 n(0, ny, 0);
    const std::uint32_t centre = m.addVertex(Vec3(0, y, 0), n, Vec2(0.5f));
    for (int i = 0; i <= segments; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(segments) * 2 * pi;
        m.addVertex(Vec3(std::cos(a) * r, y, std::sin(a) * r), n,
                    Vec2(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)));
    }
    for (int i = 0; i < segments; ++i) {
        const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(i);
        if (ny > 0) {
            m.indices.insert(m.indices.end(), {centre, a + 1, a});
        } else {
            m.indices.insert(m.indices.end(), {centre, a, a + 1});
        }
    }
}

// Latitude bands of a sphere of radius r from polar angle theta0 to theta1, centred at yOffset.
void addSphereBands(Mesh& m, int segments, int rings, float r, float theta0, float theta1,
                    float yOffset, float v0, float v1)
{
    // theta is measured from +Y, so 0 is the top pole, pi / 2 the equator and pi the bottom pole.
    // A row at a pole still has a vertex for every column, all at one point but each with its own
    // u; one triangle in each cell touching the pole therefore has no area.
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (int j = 0; j <= rings; ++j) {
        const float tv = static_cast<float>(j) / static_cast<float>(rings);
        const float theta = theta0 + (theta1 - theta0) * tv;
        for (int i = 0; i <= segments; ++i) {
            const float tu = static_cast<float>(i) / static_cast<float>(segments);
            const float a = tu * 2 * pi;
            const Vec3 n(std::sin(theta) * std::cos(a), std::cos(theta),
                         std::sin(theta) * std::sin(a));
            m.addVertex(n * r + Vec3(0, yOffset, 0), n, Vec2(tu, v0 + (v1 - v0) * tv));
        }
    }
    const auto cols = static_cast<std::uint32_t>(segments + 1);
    for (int j = 0; j < rings; ++j) {
        for (int i = 0; i < segments; ++i) {
            // Row j is nearer the top (+Y) than row j + 1.
            const std::uint32_t top = base + static_cast<std::uint32_t>(j) * cols +
                                      static_cast<std::uint32_t>(i);
            // The vertex one row down in the same column. With 24 segments a row holds 25
            // vertices, so below vertex 3 lies vertex 28.
            const std::uint32_t bottom = top + cols;
            const std::array<std::uint32_t, 6> tri = {bottom, top,     top + 1,
                                                      bottom, top + 1, bottom + 1};
            m.indices.insert(m.indices.end(), tri.begin(), tri.end());
        }
    }
}

// The generators return through here so that the mesh is marked changed after its last vertex and
// index are in.
std::shared_ptr<Mesh> finish(std::shared_ptr<Mesh> m)
{
    m->markChanged();
    return m;
}

} // namespace

std::shared_ptr<Mesh> makeBox(float bevel)
{
    auto m = std::make_shared<Mesh>();
    // The limit of 0.45 keeps the flat part of each face at least 0.1 across, so the faces cannot
    // shrink to nothing or turn inside out.
    addBevelBoxFaces(*m, 0.5f, std::clamp(bevel, 0.0f, 0.45f));
    return finish(m);
}

std::shared_ptr<Mesh> makeCylinder(int segments)
{
    auto m = std::make_shared<Mesh>();
    addSide(*m, segments, -1, 0.5f, 1, 0.5f, 0, 1);
    addCap(*m, segments, 1, 0.5f, 1);
    addCap(*m, segments, -1, 0.5f, -1);
    return finish(m);
}

std::shared_ptr<Mesh> makeCone(int segments)
{
    auto m = std::make_shared<Mesh>();
    // The tip ring has a tiny radius so its normals stay those of the slanted side.
    addSide(*m, segments, -0.5f, 0.5f, 0.5f, 0.0005f, 0, 1);
    addCap(*m, segments, -0.5f, 0.5f, -1);
    return finish(m);
}

std::shared_ptr<Mesh> makeSphere(int segments, int rings)
{
    auto m = std::make_shared<Mesh>();
    addSphereBands(*m, segments, rings, 0.5f, 0, pi, 0, 0, 1);
    return finish(m);
}

std::shared_ptr<Mesh> makePlane(int divisions)
{
    auto m = std::make_shared<Mesh>();
    // At least one division, since d divides u and v below. The default of 10 gives 121 vertices
    // and 200 triangles.
    const int d = std::max(1, divisions);
    const auto cols = static_cast<std::uint32_t>(d + 1);
    for (int j = 0; j <= d; ++j) {
        for (int i = 0; i <= d; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(d);
            const float v = static_cast<float>(j) / static_cast<float>(d);
            m->addVertex(Vec3(10 * u - 5, 0, 10 * v - 5), Vec3(0, 1, 0), Vec2(u, v));
        }
    }
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(d); ++j) {
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(d); ++i) {
            const std::uint32_t a = j * cols + i;
            // x grows with i, z with j: a, a+cols, a+1 has its cross product along +Y.
            m->indices.insert(m->indices.end(),
                              {a, a + cols, a + 1, a + 1, a + cols, a + cols + 1});
        }
    }
    return finish(m);
}

std::shared_ptr<Mesh> makeCapsule(int segments, int capRings)
{
    auto m = std::make_shared<Mesh>();
    // The half spheres are centred at 0.5 and -0.5, where the side ends, so the whole runs from -1
    // to 1. Their normals are horizontal at the equator, like those of the straight side, so the
    // shading shows no crease at the joins.
    addSphereBands(*m, segments, capRings, 0.5f, 0, pi / 2, 0.5f, 0, 0.25f);
    addSide(*m, segments, -0.5f, 0.5f, 0.5f, 0.5f, 0.25f, 0.75f);
    addSphereBands(*m, segments, capRings, 0.5f, pi / 2, pi, -0.5f, 0.75f, 1);
    return finish(m);
}

MeshPtr primitiveMesh(PrimitiveType type)
{
    // The lock is held while a mesh is generated, so a second thread asking for the same type
    // waits and gets the finished one. The cache is indexed by the enum's value: a new primitive
    // needs a larger array as well as a case below.
    static std::mutex lock;
    static std::array<MeshPtr, 7> cache;
    const std::lock_guard guard(lock);
    MeshPtr& slot = cache[static_cast<std::size_t>(type)];
    if (!slot) {
        switch (type) {
        case PrimitiveType::Box:
            slot = makeBox(0);
            break;
        case PrimitiveType::BevelBox:
            slot = makeBox(0.06f);
            break;
        case PrimitiveType::Cylinder:
            slot = makeCylinder();
            break;
        case PrimitiveType::Cone:
            slot = makeCone();
            break;
        case PrimitiveType::Sphere:
            slot = makeSphere();
            break;
        case PrimitiveType::Plane:
            slot = makePlane();
            break;
        case PrimitiveType::Capsule:
            slot = makeCapsule();
            break;
        }
    }
    return slot;
}

} // namespace tf
