#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/kits/ChaseCamera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "support/EngineFixture.h"

namespace tf {
namespace {

class ChaseCameraTest : public test::EngineFixture {
protected:
    ChaseCamera& rig(GameObject& target)
    {
        GameObject& o = createObject("Rig");
        ChaseCamera& chase = o.addComponent<ChaseCamera>();
        chase.target = Ref<GameObject>(target);
        chase.followHeight = 4;
        chase.followDistance = 10;
        chase.snap();
        return chase;
    }
};

// The rig settles behind the turret's heading, not the hull's, swinging round over time.
TEST_F(ChaseCameraTest, FollowsTheTurretsHeadingSmoothly)
{
    GameObject& tank = createObject("Tank");
    GameObject& turret = tank.addChild("Turret");
    ChaseCamera& chase = rig(tank);
    EXPECT_LT(chase.transform().position().z, -9) << "behind the hull at first";
    turret.transform().setLocalEulerAngles(Vec3(0, 90, 0)); // turret to the right (+X)
    frames(1, 0.02f);
    EXPECT_GT(chase.transform().position().x, -3) << "no snap round on one frame";
    frames(150, 0.02f);
    EXPECT_LT(chase.transform().position().x, -9) << "behind the turret after a while";
    EXPECT_NEAR(chase.transform().position().z, 0, 1);
}

// A wall between the tank and where the rig would be pulls the camera in before the wall.
TEST_F(ChaseCameraTest, AWallBehindTheTankPullsTheCameraIn)
{
    GameObject& tank = createObject("Tank");
    ChaseCamera& chase = rig(tank);
    GameObject& wall = createObject("Wall");
    wall.transform().setPosition(Vec3(0, 3, -7.5f));
    wall.addComponent<BoxCollider>(Vec3(20, 8, 1));
    frames(60, 0.02f);
    const Vec3 p = chase.transform().position();
    EXPECT_GT(p.z, -7) << "in front of the wall, not inside or behind it";
    EXPECT_LT(p.z, 0) << "still behind the tank";
}

// A wall closer behind the tank than the camera may come is opened along the line to the tank
// while the rig's camera is the view; once the tank moves away from it, it closes again.
TEST_F(ChaseCameraTest, AWallItCannotGetInFrontOfIsOpenedAlongTheLine)
{
    GameObject& tank = createObject("Tank");
    ChaseCamera& chase = rig(tank);
    chase.gameObject().addChild("View").addComponent<Camera>();
    GameObject& wall = createObject("Wall");
    wall.transform().setPosition(Vec3(0, 3, -2));
    wall.addComponent<BoxCollider>(Vec3(20, 8, 1));
    frames(30, 0.02f);
    const SeeThroughLine& see = RenderSettings::seeThrough;
    EXPECT_TRUE(see.on);
    EXPECT_NEAR(glm::distance(see.from, chase.transform().position()), 0, 1e-3f);
    EXPECT_NEAR(see.to.y, chase.lookAtHeight, 1e-3f) << "the line ends at the tank";

    tank.transform().setPosition(Vec3(0, 0, 30));
    frames(150, 0.02f);
    EXPECT_FALSE(see.on) << "clear of the wall";

    wall.transform().setPosition(Vec3(0, 3, 28));
    frames(30, 0.02f);
    ASSERT_TRUE(see.on);
    chase.setEnabled(false);
    EXPECT_FALSE(see.on) << "a rig switched off leaves nothing open";
}

} // namespace
} // namespace tf
