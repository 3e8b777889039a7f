#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace tf::test {
namespace {

void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f)
{
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps)))
        << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z
        << ")";
}

using TransformTest = EngineFixture;

TEST_F(TransformTest, EulerConventionYawPitchRoll)
{
    struct Case {
        Vec3 euler;
        Vec3 forward;
    };
    // Yaw turns +Z toward +X; pitch 90 looks down (-Y); euler angles read back in [0, 360).
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}},
        {{0, -90, 0}, {-1, 0, 0}},
        {{90, 0, 0}, {0, -1, 0}},
        {{0, 180, 0}, {0, 0, -1}},
        {{30, 45, 10}, quatFromEuler({30, 45, 10}) * Vec3(0, 0, 1)},
    };
    GameObject& o = createObject("o");
    for (const Case& c : cases) {
        o.transform().setEulerAngles(c.euler);
        expectNear(o.transform().forward(), c.forward);
        const Vec3 back = o.transform().eulerAngles();
        expectNear(quatFromEuler(back) * Vec3(0, 0, 1), c.forward);
        EXPECT_GE(back.y, 0.0f);
        EXPECT_LT(back.y, 360.0f);
    }
    o.transform().setEulerAngles({0, -90, 0});
    EXPECT_NEAR(o.transform().eulerAngles().y, 270.0f, 1e-3f);
}

TEST_F(TransformTest, HierarchyComposesAndReparentingKeepsTheWorldPose)
{
    GameObject& hull = createObject("Hull");
    GameObject& turret = hull.addChild("Turret");
    hull.transform().setPosition({10, 0, 0});
    hull.transform().setEulerAngles({0, 90, 0});
    turret.transform().setLocalPosition({0, 1, 2});
    expectNear(turret.transform().position(), {12, 1, 0});

    turret.setParent(nullptr);
    expectNear(turret.transform().position(), {12, 1, 0});
    hull.transform().setPosition({0, 0, 0});
    expectNear(turret.transform().position(), {12, 1, 0});

    turret.setParent(&hull, false); // keeps the local pose: (12, 1, 0) turned by the hull's yaw
    expectNear(turret.transform().localPosition(), {12, 1, 0});
    expectNear(turret.transform().position(), {0, 1, -12});
    EXPECT_EQ(hull.transform().childCount(), 1);
}

// An ancestor's move skips parts nobody has read since the last one; whatever is read
// afterwards, in any order and however late, must still show every move above it.
TEST_F(TransformTest, MovesAboveUnreadPartsAreSeenWhenTheyAreRead)
{
    GameObject& root = createObject("Root");
    GameObject& hull = root.addChild("Hull");
    GameObject& wheel = hull.addChild("Wheel");
    GameObject& hatch = hull.addChild("Hatch");
    wheel.transform().setLocalPosition({0, 0, 1});
    hatch.transform().setLocalPosition({0, 1, 0});
    const auto turnRoot = [&](float yaw, float x) {
        root.transform().setPositionAndRotation({x, 0, 0}, quatFromEuler({0, yaw, 0}));
    };

    std::uint64_t wheelSeen = wheel.transform().worldVersion();
    std::uint64_t hatchSeen = hatch.transform().worldVersion();
    turnRoot(90, 5);
    turnRoot(180, 7); // the subtree is unread since the first turn
    EXPECT_NE(wheel.transform().worldVersion(), wheelSeen);
    expectNear(wheel.transform().position(), {7, 0, -1});
    expectNear(wheel.transform().forward(), {0, 0, -1});

    wheelSeen = wheel.transform().worldVersion();
    turnRoot(270, 0); // the wheel was read, the hatch not since before the first turn
    EXPECT_NE(wheel.transform().worldVersion(), wheelSeen);
    EXPECT_NE(hatch.transform().worldVersion(), hatchSeen);
    expectNear(wheel.transform().position(), {-1, 0, 0});
    expectNear(hatch.transform().position(), {0, 1, 0});

    // A part added under an unread one, then read: a move further up reaches it.
    turnRoot(0, 2);
    GameObject& aerial = hatch.addChild("Aerial");
    const std::uint64_t aerialSeen = aerial.transform().worldVersion();
    turnRoot(0, 3);
    EXPECT_NE(aerial.transform().worldVersion(), aerialSeen);
    expectNear(aerial.transform().position(), {3, 1, 0});

    // A read part moved under an unread one keeps hearing of moves above it.
    GameObject& flag = createObject("Flag");
    const std::uint64_t flagSeen = flag.transform().worldVersion();
    turnRoot(0, 4);
    flag.setParent(&wheel, false);
    const std::uint64_t flagUnder = flag.transform().worldVersion();
    EXPECT_NE(flagUnder, flagSeen);
    turnRoot(0, 6);
    EXPECT_NE(flag.transform().worldVersion(), flagUnder);
    expectNear(flag.transform().position(), {6, 0, 1});

    // Versions that nobody read between two moves may stay, but a read one never repeats.
    const std::uint64_t hullSeen = hull.transform().worldVersion();
    hull.transform().setLocalPosition({0, 0, 0});
    EXPECT_NE(hull.transform().worldVersion(), hullSeen);
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget)
{
    GameObject& gun = createObject("gun");
    gun.transform().setPosition({1, 1, 1});
    gun.transform().lookAt(Vec3(1, 1, 11));
    expectNear(gun.transform().forward(), {0, 0, 1});
    gun.transform().lookAt(Vec3(-9, 1, 1));
    expectNear(gun.transform().forward(), {-1, 0, 0});
    expectNear(gun.transform().up(), {0, 1, 0});
}

TEST_F(TransformTest, TimeStepsAreCappedAndFixedStepsFollowGameTime)
{
    struct FixedCounter : Component {
        int steps = 0;
        float seenDt = 0;
        void fixedUpdate() override
        {
            ++steps;
            seenDt = Time::deltaTime();
        }
    };
    auto& c = createObject("c").addComponent<FixedCounter>();
    frames(1, 0.0f); // start
    frames(1, 1.0f);
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-6f);
    EXPECT_EQ(c.steps, 16); // 0.333 s of 0.02 s steps
    EXPECT_FLOAT_EQ(c.seenDt, 0.02f);
    Time::setTimeScale(0.5f);
    frames(1, 0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
}

} // namespace
} // namespace tf::test
