/*
 * Bakes navigation meshes from small test worlds and checks the paths, nearest points and error
 * messages that come out. The CityBlockMesh tests share one mesh, baked before the first of them
 * and freed after the last, which they only query. The NavMeshBake tests run their own bakes: a
 * table of input that must be refused, a ground with one degenerate triangle, and a wall baked at
 * three agent radii. Voxels make the mesh edge inexact, so positions are checked against ranges
 * rather than single values.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/nav/NavBuildInput.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavTestWorld.h"

namespace tf {
namespace {

using navtest::CityBlock;
using navtest::Footprint;

// One bake serves the whole suite, so a test must not replace, change or delete mesh_.
class CityBlockMesh : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        NavBakeResult result = NavMesh::bake(CityBlock{}.input());
        ASSERT_TRUE(result) << result.error;
        // Takes ownership from the result, which would otherwise delete the mesh when this
        // function returns; TearDownTestSuite() frees it. When the assertion above fails, the
        // function has already returned and mesh_ stays null.
        mesh_ = result.mesh.release();
    }
    static void TearDownTestSuite()
    {
        // Deleting null has no effect, so this also works after a failed bake.
        delete mesh_;
        mesh_ = nullptr;
    }

    // First sampled point of the path (every 5 cm along each leg) inside a building, if any.
    static std::optional<Vec3> firstPointInBuilding(const NavPath& path)
    {
        for (std::size_t i = 1; i < path.corners.size(); ++i) {
            const Vec3 a = path.corners[i - 1];
            const Vec3 b = path.corners[i];
            // Two corners at the same spot divide down to 0 samples; the minimum of 1 keeps the
            // mix factor below from dividing by zero. The cast truncates, so steps can be a little
            // longer than 5 cm: a leg of 0.12 gets 2 samples, 0.06 apart.
            const int samples = std::max(1, static_cast<int>(glm::distance(a, b) / 0.05f));
            // The bound is inclusive, so both corners of the leg are tested as well as the points
            // between them.
            for (int s = 0; s <= samples; ++s) {
                const Vec3 p = glm::mix(a, b, static_cast<float>(s) / samples);
                for (const Footprint& f : CityBlock{}.buildings) {
                    if (f.contains(p)) {
                        return p;
                    }
                }
            }
        }
        return std::nullopt;
    }

    inline static NavMesh* mesh_ = nullptr;
};

// Street to street, with one or two buildings on the straight line between.
struct Crossing {
    const char* what;
    Vec3 from;
    Vec3 to;
};
// Both ends of a crossing must lie on walkable street, because the test wants the path to begin
// and end within 0.3 of them.
const Crossing kCrossings[] = {
    {"west ring to centre street through building 0", {-17, 0, -9}, {0, 0, -9}},
    {"south ring to centre through building 1", {9, 0, -17}, {9, 0, 0}},
    {"north ring to centre through building 2", {-9, 0, 17}, {-9, 0, 0}},
    {"north-east corner to the crossroads through building 3", {17.5f, 0, 17.5f}, {0, 0, 0}},
    {"corner to corner through buildings 0 and 3", {-17, 0, -17}, {17, 0, 17}},
};

TEST_F(CityBlockMesh, PathsGoAroundBuildingsNeverThroughThem)
{
    for (const Crossing& c : kCrossings) {
        SCOPED_TRACE(c.what);
        // Shows that the straight line really is blocked; without that, the detour checks below
        // would prove nothing.
        EXPECT_FALSE(mesh_->straightWalkable(c.from, c.to));
        const NavPath path = mesh_->findPath(c.from, c.to);
        ASSERT_TRUE(path.complete);
        ASSERT_GE(path.corners.size(), 3u) << "a straight line is not the path";
        EXPECT_LT(glm::distance(path.corners.front(), c.from), 0.3f);
        EXPECT_LT(glm::distance(path.corners.back(), c.to), 0.3f);
        // The detour must cost at least half a unit: the first crossing is 17 long in a straight
        // line, so its path has to exceed 17.5.
        EXPECT_GT(path.length(), glm::distance(c.from, c.to) + 0.5f);
        const auto inside = firstPointInBuilding(path);
        // The message is evaluated only when the expectation fails, which is when inside holds a
        // point, so the dereference never meets an empty optional.
        EXPECT_FALSE(inside) << "path passes (" << inside->x << ", " << inside->z << ")";
        for (const Vec3& corner : path.corners) {
            EXPECT_NEAR(corner.y, 0.0f, 0.3f) << "paths stay on the ground, not on roofs";
        }
    }
}

TEST_F(CityBlockMesh, OpenStreetIsWalkedStraight)
{
    const Vec3 from(0, 0, -17);
    const Vec3 to(0, 0, 17);
    EXPECT_TRUE(mesh_->straightWalkable(from, to));
    const NavPath path = mesh_->findPath(from, to);
    ASSERT_TRUE(path.complete);
    // From z = -17 to z = 17 is 34, so the path may hold no noticeable detour.
    EXPECT_NEAR(path.length(), 34.0f, 0.3f);
}

TEST_F(CityBlockMesh, RoofsAreNotReachableFromTheStreet)
{
    // The goal is 6 up, over building 0. The path must be marked incomplete instead of passing off
    // the street below as the goal.
    const NavPath path = mesh_->findPath(Vec3(0, 0, 0), Vec3(-9, 6, -9));
    EXPECT_FALSE(path.complete);
}

TEST_F(CityBlockMesh, NearestPointOfAPointInsideABuildingIsOnTheStreetOutside)
{
    // The point is 1 inside the wall at x = -4, which makes that side the nearest way out.
    const auto p = mesh_->nearestPoint(Vec3(-5, 0, -9));
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->position.y, 0.0f, 0.3f);
    EXPECT_FALSE(CityBlock{}.buildings[0].contains(p->position));
    // The wall is at -4 and the agent radius 0.5; voxels add up to two cells.
    EXPECT_GE(p->position.x, -3.55f);
    // Wall plus radius puts the ideal edge at -4 + 0.5 = -3.5. The range runs from 0.05 short of
    // that to 0.65 beyond it, the latter for the cells the voxels may add.
    EXPECT_LE(p->position.x, -2.85f);
}

TEST_F(CityBlockMesh, NearestPointFarOffTheMeshIsItsEdge)
{
    // Near and absurdly far (a wrong value): the search must not sweep all the empty space in
    // between. From far off, the nearest point is wherever the east edge reaches furthest.
    for (const Vec3& far : {Vec3(300, 40, 0), Vec3(1e6f, 0, 0), Vec3(1e7f, -5e6f, 0)}) {
        SCOPED_TRACE(far.x);
        const auto p = mesh_->nearestPoint(far);
        ASSERT_TRUE(p);
        // The ground ends at 20; the edge cell and the radius keep the mesh back from it.
        EXPECT_GE(p->position.x, 18.5f);
        // 20 less the radius of 0.5 is 19.5, plus 0.05 of tolerance; the lower bound allows one
        // more unit for the cells lost at the edge.
        EXPECT_LE(p->position.x, 19.55f);
        EXPECT_NEAR(p->position.y, 0.0f, 0.3f);
    }
    // Distances to NaN compare false with everything, so there is no nearest point and the result
    // must be empty.
    EXPECT_FALSE(mesh_->nearestPoint(Vec3(std::nanf(""), 0, 0)));
}

// Input or settings that cannot make a mesh, and what the one message must say.
struct Refusal {
    const char* what;
    NavBuildInput input;
    NavBakeSettings settings;
    // Each of these must occur somewhere in the message; their order does not matter.
    std::vector<std::string> mentions;
};

// Sound ground goes in beside the faulty piece, so the refusal can't be put down to a world
// without geometry.
NavBuildInput withGround(NavBuildInput extra)
{
    navtest::addGround(extra, 10);
    return extra;
}

NavBuildInput boxOnly(const char* name, Vec3 center, Vec3 size)
{
    NavBuildInput in;
    in.addBox(name, center, size);
    return withGround(in);
}

NavBuildInput meshOnly(const char* name, std::vector<Vec3> v, std::vector<int> i)
{
    NavBuildInput in;
    in.addMesh(name, std::move(v), std::move(i));
    return withGround(in);
}

// Starts from the default settings and changes one thing. The lambdas passed in must capture
// nothing, or they would not convert to a plain function pointer.
NavBakeSettings with(void (*change)(NavBakeSettings&))
{
    NavBakeSettings s;
    change(s);
    return s;
}

std::vector<Refusal> refusals()
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    NavBuildInput huge;
    navtest::addGround(huge, 5000);
    NavBuildInput pillar;
    // The top is 0.6 wide, so its middle is 0.3 from each side. An agent of radius 0.5 fits
    // nowhere on it, and no ground is added that could be walked instead.
    pillar.addBox("Pillar", Vec3(0, 5, 0), Vec3(0.6f, 10, 0.6f));
    NavBuildInput wall;
    // All four corners have x = 0, so the bounds have no width in x.
    wall.addMesh("Wall", {{0, 0, 0}, {0, 3, 0}, {0, 3, 4}, {0, 0, 4}}, {0, 1, 2, 0, 2, 3});
    // Empty braces in the settings column mean the defaults. The two Ramp rows share three
    // vertices: one has 2 indices, not a whole triangle, and the other uses index 3 where 2 is the
    // highest.
    return {
        {"no geometry", {}, {}, {"no static geometry"}},
        {"zero-size box", boxOnly("Crate 7", {1, 0, 1}, {0, 1, 1}), {}, {"Crate 7", "zero"}},
        {"negative size", boxOnly("Bin", {1, 0, 1}, {1, -2, 1}), {}, {"Bin", "negative"}},
        {"non-finite box", boxOnly("Lamp", {nan, 0, 0}, {1, 1, 1}), {}, {"Lamp", "non-finite"}},
        {"empty mesh", meshOnly("Rubble", {}, {}), {}, {"Rubble", "empty"}},
        {"ragged indices",
         meshOnly("Ramp", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}),
         {},
         {"Ramp", "multiple of 3"}},
        {"index out of range",
         meshOnly("Ramp", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}),
         {},
         {"Ramp", "index 3"}},
        {"only zero-area triangles",
         meshOnly("Sliver", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 1, 2}),
         {},
         {"Sliver", "zero-area"}},
        {"zero cell size",
         CityBlock{}.input(),
         with([](NavBakeSettings& s) { s.cellSize = 0; }),
         {"cell size"}},
        {"slope past vertical",
         CityBlock{}.input(),
         with([](NavBakeSettings& s) { s.agentMaxSlope = 95; }),
         {"slope"}},
        {"negative radius",
         CityBlock{}.input(),
         with([](NavBakeSettings& s) { s.agentRadius = -1; }),
         {"radius"}},
        {"level too large for the cell size", huge, {}, {"larger cell size"}},
        {"nothing wide enough to stand on", pillar, {}, {"no walkable surface"}},
        {"only a vertical wall", wall, {}, {"no horizontal extent"}},
    };
}

TEST(NavMeshBake, RefusesBadInputWithOneMessageSayingWhy)
{
    for (const Refusal& r : refusals()) {
        SCOPED_TRACE(r.what);
        const NavBakeResult result = NavMesh::bake(r.input, r.settings);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.mesh, nullptr);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(result.error.rfind("navigation bake", 0), 0u) << result.error;
        EXPECT_EQ(result.error.find('\n'), std::string::npos);
        for (const std::string& m : r.mentions) {
            EXPECT_NE(result.error.find(m), std::string::npos) << result.error;
        }
    }
}

TEST(NavMeshBake, ZeroAreaTrianglesAmongGoodOnesAreDropped)
{
    NavBuildInput in;
    // Vertex 4 lies on the diagonal from 0 to 2, so the last triangle (0, 4, 2) has no area. The
    // first two cover the whole square and must still yield polygons.
    in.addMesh("Ground", {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, {0, 0, 0}},
               {0, 2, 1, 0, 3, 2, 0, 4, 2});
    const NavBakeResult result = NavMesh::bake(in);
    ASSERT_TRUE(result) << result.error;
    EXPECT_GT(result.mesh->polygonCount(), 0);
}

TEST(NavMeshBake, AgentRadiusKeepsTheMeshAwayFromWalls)
{
    // Table: the radius setting and where the mesh's edge must be near a wall at x = 0.
    const float radii[] = {0.3f, 1.0f, 2.0f};
    for (float radius : radii) {
        SCOPED_TRACE(radius);
        NavBuildInput in;
        navtest::addGround(in, 10);
        in.addBox("Wall", Vec3(-5, 2, 0), Vec3(10, 4, 20)); // covers x in [-10, 0]
        NavBakeSettings s;
        s.agentRadius = radius;
        const NavBakeResult result = NavMesh::bake(in, s);
        ASSERT_TRUE(result) << result.error;
        // The query point is inside the wall, half a unit behind its face at x = 0, so the answer
        // is the mesh edge in front of that face.
        const auto p = result.mesh->nearestPoint(Vec3(-0.5f, 0, 0));
        ASSERT_TRUE(p);
        // Voxels may widen the wall by up to two cells, never narrow it.
        EXPECT_GE(p->position.x, radius - 0.05f);
        // With radius 1 the edge must lie between 0.95 and 1.05 plus two cells.
        EXPECT_LE(p->position.x, radius + 2 * s.cellSize + 0.05f);
    }
}

} // namespace
} // namespace tf
