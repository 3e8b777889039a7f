/*
 * Builds a piece of cover from simple shapes scaled to the size in its data. Each kind has its own
 * builder, which works in local space with the origin at the middle of the base: x and z run both
 * ways from it and y runs upward. Counts are rounded from the size and the parts stretched to fit,
 * so the model follows the box. One collider is then made from that same size, whatever the parts
 * look like.
 */
#include "game/scenes/CoverObjects.h"

#include <algorithm>
#include <cmath>

#include "game/data/LevelProps.h"
#include "game/scenes/SceneShapes.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"

namespace game {

namespace {

using tf::PrimitiveType;

// Sandbags lie in courses this high, each course shifted a little against the one below.
constexpr float kCourse = 0.34f;
// Barrier segments and crates come in these lengths.
constexpr float kSegment = 3.0f;
constexpr float kCrate = 1.8f;

// Gives the number of parts nearest to the wanted length, from 1 to 12. The caller divides the
// length by it, so the lower bound prevents a division by zero: a 7 unit barrier gives 2 segments
// of 3.5.
int pieces(float length, float piece)
{
    return std::clamp(int(std::lround(length / piece)), 1, 12);
}

void sandbags(tf::GameObject& root, const tf::Vec3& s)
{
    // A height of 1 gives 3 courses of about 0.33, so the stack ends at the asked height instead
    // of at a multiple of the course height.
    const int courses = std::clamp(int(std::lround(s.y / kCourse)), 1, 8);
    const float h = s.y / float(courses);
    for (int i = 0; i < courses; ++i) {
        const float inset = 0.12f * float(i);
        const tf::Color c = tf::Color::fromHex(i % 2 ? 0xa89a74 : 0x9a8c66);
        // The length is cut by 0.3 because courses shift 0.15 either way, which keeps their ends
        // within the box. The extra 5 % of height overlaps neighbouring courses, and the depth
        // shrinks upward but stops at 0.4.
        shape(root, "Course", PrimitiveType::BevelBox,
              {(i % 2 ? 0.15f : -0.15f), h * (float(i) + 0.5f), 0},
              {s.x - 0.3f, h * 1.05f, std::max(0.4f, s.z - inset)}, c);
    }
}

void barrier(tf::GameObject& root, const tf::Vec3& s)
{
    const int n = pieces(s.x, kSegment);
    const float len = s.x / float(n);
    for (int i = 0; i < n; ++i) {
        const float x = -s.x / 2 + len * (float(i) + 0.5f);
        const tf::Color c = tf::Color::fromHex(i % 2 ? 0xb4b1a8 : 0xa6a39a);
        shape(root, "Base", PrimitiveType::BevelBox, {x, s.y * 0.2f, 0},
              {len - 0.15f, s.y * 0.4f, s.z}, c);
        // The base fills the lowest 40 % of the height and the wall the rest: centred at 0.7 and
        // 0.6 high, it spans 0.4 to 1.0.
        shape(root, "Wall", PrimitiveType::BevelBox, {x, s.y * 0.7f, 0},
              {len - 0.15f, s.y * 0.6f, s.z * 0.55f}, c);
        // Slightly deeper than the wall, 0.57 against 0.55, so the stripe stands out on both faces
        // instead of lying in the same plane.
        shape(root, "Stripe", PrimitiveType::Box, {x, s.y * 0.82f, 0},
              {len * 0.5f, s.y * 0.1f, s.z * 0.57f}, tf::Color::fromHex(0xd9a21b));
    }
}

void crates(tf::GameObject& root, const tf::Vec3& s)
{
    const int nx = pieces(s.x, kCrate);
    const int ny = std::clamp(int(std::lround(s.y / kCrate)), 1, 3);
    const int nz = std::clamp(int(std::lround(s.z / kCrate)), 1, 3);
    const tf::Vec3 cell(s.x / float(nx), s.y / float(ny), s.z / float(nz));
    for (int y = 0; y < ny; ++y) {
        for (int x = 0; x < nx; ++x) {
            for (int z = 0; z < nz; ++z) {
                // The top course is gappy, as a stack that has been taken from.
                if (y == ny - 1 && y > 0 && (x + z) % 3 == 1) {
                    // With three crates in a single row, the middle one is left out. A stack one
                    // course high stays whole, and the collider still covers the gaps.
                    continue;
                }
                const tf::Vec3 at(-s.x / 2 + cell.x * (float(x) + 0.5f), cell.y * (float(y) + 0.5f),
                                  -s.z / 2 + cell.z * (float(z) + 0.5f));
                const tf::Color c = tf::Color::fromHex((x + y + z) % 2 ? 0x7a5a36 : 0x8c6a40);
                shape(root, "Crate", PrimitiveType::BevelBox, at, cell * 0.94f, c);
            }
        }
    }
}

void rocks(tf::GameObject& root, const tf::Vec3& s)
{
    // Centred below half its height, the rock sinks a little into the ground instead of resting on
    // a point.
    shape(root, "Rock", PrimitiveType::Sphere, {0, s.y * 0.45f, 0}, {s.x * 0.9f, s.y, s.z * 0.9f},
          tf::Color::fromHex(0x7d8288));
    shape(root, "Rock", PrimitiveType::Sphere, {s.x * 0.28f, s.y * 0.3f, s.z * 0.22f},
          {s.x * 0.5f, s.y * 0.65f, s.z * 0.5f}, tf::Color::fromHex(0x6c7177));
    shape(root, "Snow", PrimitiveType::Sphere, {-s.x * 0.05f, s.y * 0.78f, 0},
          {s.x * 0.6f, s.y * 0.35f, s.z * 0.6f}, tf::Color::fromHex(0xeef3f7));
}

} // namespace

tf::GameObject& buildCover(tf::GameObject& level, const CoverData& c)
{
    tf::GameObject& o = level.addChild("Cover");
    placeAt(o, c.pose);
    o.setTag("OB");
    if (c.kind == "sandbags") {
        sandbags(o, c.size);
    } else if (c.kind == "barrier") {
        barrier(o, c.size);
    } else if (c.kind == "crates") {
        crates(o, c.size);
    } else {
        // Any kind not named above also becomes rocks.
        rocks(o, c.size);
    }
    // The collider is raised by half its height to stand on the base: 2 units high, it spans 0 to
    // 2.
    o.addComponent<tf::BoxCollider>(c.size).setCenter({0, c.size.y / 2, 0});
    return o;
}

} // namespace game
