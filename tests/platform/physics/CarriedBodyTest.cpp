#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "platform/physics/PhysicsFixture.h"

namespace tf::test {
namespace {

// A loose (dynamic) tank hull riding on a root that code moves, as a navigation agent moves an
// enemy's root once a blast has set its hull loose, over a ground slab as thin as the levels'.
class CarriedBodyTest : public PhysicsFixture {
protected:
    CarriedBodyTest()
    {
        box("Ground", {0, -0.5f, 0}, {400, 1, 400});
        root = &createObject("Root");
        hull = &root->addChild("Hull");
        hull->addComponent<BoxCollider>(kHull).setCenter({0, kHull.y / 2, 0});
        body = &hull->addComponent<Rigidbody>();
        body->setMass(12000);
        body->setUseGravity(true);
    }

    // Whether the hull's middle is inside the box at `at` of `size`.
    bool inside(const Vec3& at, const Vec3& size) const
    {
        const Vec3 c = hull->transform().position() + Vec3(0, kHull.y / 2, 0);
        const Vec3 d = glm::abs(c - at);
        return d.x < size.x / 2 && d.y < size.y / 2 && d.z < size.z / 2;
    }

    static constexpr Vec3 kHull{4, 2.4f, 5.4f};
    GameObject* root = nullptr;
    GameObject* hull = nullptr;
    Rigidbody* body = nullptr;
};

struct Carry {
    const char* what;
    Vec3 wallAt;
    Vec3 wallSize;
    Vec3 hullOffset; // from the root
    Vec3 velocity;   // of the root, units a second
    float turn;      // of the root, degrees a second
};

// Dragged or swung into a wall, a teleported hull ended up inside it, and the contacts pushed
// it out through the slab: the fast drag left it falling.
TEST_F(CarriedBodyTest, ALooseBodyCarriedByItsParentStopsAtWhatStandsInTheWay)
{
    const Carry carries[] = {
        {"dragged fast into a thick wall", {25, 1.5f, 0}, {30, 3, 30}, {0, 0, 0}, {40, 0, 0}, 0},
        {"dragged on while turning", {14, 1.5f, 0}, {10, 3, 30}, {0, 0, 0}, {5, 0, 0}, 60},
        {"swung round far off its root", {0, 1.5f, -60}, {30, 3, 12}, {60, 0, 0}, {0, 0, 0}, 120},
        {"pressed down into the ground", {0, 1.5f, 80}, {4, 3, 4}, {0, 0, 0}, {2, -4, 0}, 0},
    };
    for (const Carry& c : carries) {
        SCOPED_TRACE(c.what);
        root->transform().setPositionAndRotation(Vec3(0), Quat(1, 0, 0, 0));
        hull->transform().setLocalPosition(c.hullOffset);
        hull->transform().setLocalRotation(Quat(1, 0, 0, 0));
        body->setVelocity(Vec3(0));
        body->setAngularVelocity(Vec3(0));
        GameObject& wall = box("Wall", c.wallAt, c.wallSize);
        steps(5);
        float lowest = hull->transform().position().y;
        int stepsInside = 0;
        const float dt = Time::fixedDeltaTime();
        for (int i = 0; i < 300; ++i) {
            root->transform().setPosition(root->transform().position() + c.velocity * dt);
            root->transform().rotate(Vec3(0, c.turn * dt, 0));
            steps(1);
            lowest = std::min(lowest, hull->transform().position().y);
            stepsInside += inside(c.wallAt, c.wallSize) ? 1 : 0;
        }
        EXPECT_GT(lowest, -0.05f);
        EXPECT_EQ(stepsInside, 0);
        destroy(wall);
        steps(1);
    }
}

// Over open ground it goes wherever the root takes it, turning with it, as before.
TEST_F(CarriedBodyTest, ALooseBodyOnOpenGroundKeepsItsPlaceOnItsParent)
{
    hull->transform().setLocalPosition({3, 0, 0});
    steps(5);
    const Vec3 held = hull->transform().localPosition();
    const float dt = Time::fixedDeltaTime();
    for (int i = 0; i < 100; ++i) {
        root->transform().setPosition(root->transform().position() + Vec3(0, 0, 5) * dt);
        root->transform().rotate(Vec3(0, 45 * dt, 0));
        steps(1);
    }
    EXPECT_LT(glm::distance(hull->transform().localPosition(), held), 0.05f);
    EXPECT_NEAR(hull->transform().position().y, 0, 0.05f);
}

// A move of the body's own, or its parent put somewhere at once, is a teleport still: it is
// put exactly where it is put, past the wall.
TEST_F(CarriedBodyTest, TheBodyPutSomewhereByCodeIsPutThere)
{
    box("Wall", {10, 1.5f, 0}, {2, 3, 30});
    steps(5);
    hull->transform().setPosition({20, 0, 0});
    steps(1);
    EXPECT_NEAR(hull->transform().position().x, 20, 0.05f);
    hull->transform().setLocalPosition(Vec3(0));
    root->transform().setPosition({-20, 0, 0});
    steps(1);
    root->transform().setPosition({20, 0, 0});
    steps(1);
    EXPECT_NEAR(hull->transform().position().x, 20, 0.05f);
}

} // namespace
} // namespace tf::test
