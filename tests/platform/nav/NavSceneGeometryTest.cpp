/*
 * Checks how colliders in a scene become bake input, and that a scene can be baked from them. Each
 * test builds its level as children of one root object, then either gathers the static colliders
 * and inspects the boxes and meshes, or bakes the scene through the fixture's world and looks at
 * the path or the error. Gathered names are object paths such as Level/Crate, which lets a refusal
 * point at the object to blame.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/nav/NavSceneGeometry.h"
#include "platform/nav/NavTestWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace tf {
namespace {

// A level as the game builds it: objects with colliders under one root.
class SceneGeometry : public navtest::NavFixture {
protected:
    // Children go under level_, hence the Level/ prefix in the expected names.
    GameObject& add(const std::string& name, const Vec3& position)
    {
        GameObject& obj = level_.addChild(name);
        obj.transform().setPosition(position);
        return obj;
    }

    // Sorted, so that tests don't depend on the order in which colliders are gathered.
    std::vector<std::string> names(const NavBuildInput& in) const
    {
        std::vector<std::string> out;
        for (const auto& b : in.boxes) {
            out.push_back(b.name);
        }
        for (const auto& m : in.meshes) {
            out.push_back(m.name);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    GameObject& level_ = createObject("Level");
};

TEST_F(SceneGeometry, GathersOnlyEnabledStaticSolidCollidersOfActiveObjects)
{
    add("Ground", Vec3(0, -0.5f, 0)).addComponent<BoxCollider>(Vec3(40, 1, 40));
    add("Building", Vec3(0, 3, 0)).addComponent<BoxCollider>(Vec3(6, 6, 6));
    add("Ramp", Vec3(10, 0, 10))
        .addComponent<MeshCollider>(std::vector<Vec3>{{0, 0, 0}, {4, 1, 0}, {4, 1, 4}},
                                    std::vector<std::uint32_t>{0, 2, 1});
    add("Barrel", Vec3(-10, 0.5f, 8)).addComponent<SphereCollider>(0.5f);
    // A trigger doesn't block movement, so it must stay out of the mesh.
    add("Range", Vec3(5, 0, 5)).addComponent<BoxCollider>(Vec3(8)).setTrigger(true);
    GameObject& crate = add("Crate", Vec3(-5, 0.5f, -5));
    crate.addComponent<BoxCollider>();
    // A body can be moved by physics, so the crate is not static although its collider is solid.
    crate.addComponent<Rigidbody>();
    add("Hidden", Vec3(8, 0, -8)).addComponent<BoxCollider>();
    // addComponent() returned the collider, not the object, so the object just added is fetched as
    // the last child.
    level_.children().back()->setActive(false);
    add("Switched Off", Vec3(-8, 0, 8)).addComponent<BoxCollider>().setEnabled(false);

    const NavBuildInput in = gatherStaticColliders(engine_.activeScene());
    EXPECT_EQ(names(in), (std::vector<std::string>{"Level/Barrel", "Level/Building", "Level/Ground",
                                                   "Level/Ramp"}));
    const auto building = std::find_if(in.boxes.begin(), in.boxes.end(),
                                       [](const auto& b) { return b.name == "Level/Building"; });
    // Fatal, since the lines below dereference the iterator.
    ASSERT_NE(building, in.boxes.end());
    EXPECT_LT(glm::distance(building->center, Vec3(0, 3, 0)), 1e-4f);
    EXPECT_LT(glm::distance(building->size, Vec3(6)), 1e-4f);
}

TEST_F(SceneGeometry, BoxesKeepTheirObjectsScaleAndRotation)
{
    // Plain and mirrored: a mirrored wall is the same wall, still turned by its object.
    const Vec3 scales[] = {{2, 1, 1}, {-2, 1, 1}, {2, -1, -1}};
    for (const Vec3& scale : scales) {
        SCOPED_TRACE(scale.x);
        GameObject& wall = add("Wall", Vec3(2, 1, 3));
        wall.transform().setEulerAngles(Vec3(0, 30, 0));
        wall.transform().setLocalScale(scale);
        BoxCollider& box = wall.addComponent<BoxCollider>(Vec3(4, 2, 0.5f));
        box.setCenter(Vec3(0, 1, 0));

        const NavBuildInput in = gatherStaticColliders(engine_.activeScene());
        ASSERT_EQ(in.boxes.size(), 1u);
        const NavBuildBox& b = in.boxes[0];
        // The size is multiplied by the scale without its sign: 4 * 2 = 8 along x for all three
        // scales.
        EXPECT_LT(glm::distance(b.size, Vec3(8, 2, 0.5f)), 1e-4f);
        // The collider's centre offset of 1 is scaled with its sign, so it puts the box at y = 2
        // for the first two scales and at y = 0 for the third. The turn about y leaves the offset
        // as it is.
        EXPECT_LT(glm::distance(b.center, Vec3(2, 1 + scale.y, 3)), 1e-4f);
        const Vec3 along = b.rotation * Vec3(1, 0, 0);
        // Mirroring may reverse an axis without changing the box, so only the line it lies on is
        // compared.
        EXPECT_NEAR(std::abs(glm::dot(along, wall.transform().right())), 1.0f, 1e-4f);
        EXPECT_NEAR(std::abs((b.rotation * Vec3(0, 1, 0)).y), 1.0f, 1e-4f);
        wall.setActive(false); // out of the next case's gathering
    }
}

TEST_F(SceneGeometry, BakedSceneRoutesAgentsAroundItsBuildings)
{
    // The box is 1 high and centred at -0.5, which puts its top at y = 0.
    add("Ground", Vec3(0, -0.5f, 0)).addComponent<BoxCollider>(Vec3(30, 1, 30));
    add("Block", Vec3(0, 4, 0)).addComponent<BoxCollider>(Vec3(16, 8, 4));
    ASSERT_TRUE(world().bakeScene(engine_.activeScene())) << world().lastBakeError();
    const NavPath path = world().mesh()->findPath(Vec3(0, 0, -8), Vec3(0, 0, 8));
    ASSERT_TRUE(path.complete);
    // The straight line is 16. Round a corner at x = 8 the way is at least 10 + 4 + 10 = 24, even
    // before the agent radius is added.
    EXPECT_GT(path.length(), 20.0f) << "round an end of the 16-unit block, not through it";
}

TEST_F(SceneGeometry, DegenerateColliderRefusesTheBakeByItsPath)
{
    add("Ground", Vec3(0, -0.5f, 0)).addComponent<BoxCollider>(Vec3(30, 1, 30));
    // A height of 0 makes the box degenerate, and this one collider must stop the whole bake
    // although the ground is sound.
    add("Crate", Vec3(3, 0.5f, 3)).addComponent<BoxCollider>(Vec3(1, 0, 1));
    EXPECT_FALSE(world().bakeScene(engine_.activeScene()));
    EXPECT_NE(world().lastBakeError().find("Level/Crate"), std::string::npos)
        << world().lastBakeError();
    // A refused bake must not leave a partial mesh for agents to use.
    EXPECT_EQ(world().mesh(), nullptr);
}

} // namespace
} // namespace tf
