/*
 * Builds flat-shaded meshes from outlines in a plane. Each shape walks its outline edge by edge
 * and adds a quad with one normal, flipped if it points towards the middle, so the outline may run
 * either way round. The two solid shapes then close their ends with triangle fans, which is why
 * they need convex outlines. markChanged() comes last, once all faces are in.
 */
#include "platform/kits/TankMeshes.h"

#include <cmath>

namespace tf {

namespace {

constexpr float pi = 3.14159265358979f;

// The plain average of the corners, not the centre of area. It lies inside a convex outline, which
// is enough to tell outwards from inwards. An empty list gives 0 rather than a division by zero.
Vec2 centroid(const std::vector<Vec2>& points)
{
    Vec2 c(0);
    for (const Vec2& p : points) {
        c += p;
    }
    return points.empty() ? c : c / static_cast<float>(points.size());
}

// A convex polygon as a triangle fan, facing normal.
void addFan(Mesh& m, const std::vector<Vec3>& points, const Vec3& normal)
{
    // A fan over 6 points makes 4 triangles. Writing i + 1 on the left avoids size() - 1, which
    // would wrap round for an empty list.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        m.addTriangle(points[0], points[i], points[i + 1], normal);
    }
}

} // namespace

std::shared_ptr<Mesh> makeProfileExtrusion(const std::vector<Vec2>& profile, float width)
{
    auto m = std::make_shared<Mesh>();
    const float hx = width / 2;
    const Vec2 mid = centroid(profile);
    std::vector<Vec3> left, right;
    for (std::size_t i = 0; i < profile.size(); ++i) {
        const Vec2 a = profile[i];
        // The remainder joins the last point back to the first, closing the outline.
        const Vec2 b = profile[(i + 1) % profile.size()];
        left.emplace_back(-hx, a.y, a.x);
        right.emplace_back(hx, a.y, a.x);
        // The outward normal of edge a-b in the profile plane, away from the middle.
        Vec2 n(-(b.y - a.y), b.x - a.x);
        // For an edge from (1, -1) to (1, 1) round a middle of 0, n starts as (-2, 0); its dot
        // product with (1, 0) is negative, so it becomes (2, 0).
        if (glm::dot(n, (a + b) * 0.5f - mid) < 0) {
            n = -n;
        }
        // Two equal neighbouring points would leave a zero vector here, which cannot be
        // normalised, so the profile must not repeat a point.
        const Vec3 normal = glm::normalize(Vec3(0, n.y, n.x));
        m->addQuad(Vec3(-hx, a.y, a.x), Vec3(hx, a.y, a.x), Vec3(hx, b.y, b.x), Vec3(-hx, b.y, b.x),
                   normal);
    }
    addFan(*m, left, Vec3(-1, 0, 0));
    addFan(*m, right, Vec3(1, 0, 0));
    m->markChanged();
    return m;
}

std::shared_ptr<Mesh> makeTaperedPrism(const std::vector<Vec2>& outline, float height,
                                       float topScale)
{
    auto m = std::make_shared<Mesh>();
    const Vec2 mid = centroid(outline);
    std::vector<Vec3> bottom, top;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i];
        const Vec2 b = outline[(i + 1) % outline.size()];
        const Vec3 a0(a.x, 0, a.y), b0(b.x, 0, b.y);
        // Scaling is about the origin and not the outline's middle, so an off-centre outline gives
        // a leaning prism.
        const Vec3 a1(a.x * topScale, height, a.y * topScale);
        const Vec3 b1(b.x * topScale, height, b.y * topScale);
        bottom.push_back(a0);
        top.push_back(a1);
        // Taken in 3D because a tapered side leans: with topScale below 1 its normal also points
        // partly upwards. Only the horizontal part decides whether to flip it.
        Vec3 n = glm::normalize(glm::cross(b0 - a0, a1 - a0));
        const Vec2 out = (a + b) * 0.5f - mid;
        if (glm::dot(Vec2(n.x, n.z), out) < 0) {
            n = -n;
        }
        m->addQuad(a0, b0, b1, a1, n);
    }
    addFan(*m, bottom, Vec3(0, -1, 0));
    addFan(*m, top, Vec3(0, 1, 0));
    m->markChanged();
    return m;
}

std::shared_ptr<Mesh> makeTrackBelt(float length, float height, float width, float treadPitch)
{
    auto m = std::make_shared<Mesh>();
    const float r = height / 2;
    // Distance from the middle to the centre of each round end: length 6 and height 1 give 2.5,
    // and the radius of 0.5 brings the belt to 3.
    const float straight = std::max(length - height, 0.0f) / 2;
    constexpr int endSegments = 8;
    // The loop's outline, front end first, going over the top towards the back.
    std::vector<Vec2> loop; // (z, y) about the belt's centre
    // Nine points sweep from the bottom of the front end to its top, and the next loop sweeps the
    // rear from top to bottom. The long upper run is the edge between the two arcs, and the lower
    // run is the closing edge.
    for (int i = 0; i <= endSegments; ++i) {
        const float a = -pi / 2 + pi * static_cast<float>(i) / endSegments;
        loop.emplace_back(straight + r * std::cos(a), r * std::sin(a));
    }
    for (int i = 0; i <= endSegments; ++i) {
        const float a = pi / 2 + pi * static_cast<float>(i) / endSegments;
        loop.emplace_back(-straight + r * std::cos(a), r * std::sin(a));
    }
    const float hx = width / 2;
    float v = 0;
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const Vec2 a = loop[i];
        const Vec2 b = loop[(i + 1) % loop.size()];
        // Edge length counted in treads: a run of 3.2 at a pitch of 0.32 advances v by 10, so
        // treads keep their size on the short curved edges too.
        const float step = glm::length(b - a) / treadPitch;
        Vec2 n(-(b.y - a.y), b.x - a.x);
        if (glm::dot(n, (a + b) * 0.5f) < 0) {
            n = -n;
        }
        const Vec3 out = glm::normalize(Vec3(0, n.y, n.x));
        const Vec3 a0(-hx, a.y, a.x), a1(hx, a.y, a.x), b0(-hx, b.y, b.x), b1(hx, b.y, b.x);
        m->addQuad(a0, a1, b1, b0, out, Vec2(0, v), Vec2(1, v + step));
        // The inside of the belt, seen between the wheels.
        const Vec3 in = -out;
        m->addQuad(a0, a1, b1, b0, in, Vec2(0, v), Vec2(1, v + step));
        v += step;
    }
    m->markChanged();
    return m;
}

} // namespace tf
