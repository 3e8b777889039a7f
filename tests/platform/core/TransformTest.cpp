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
