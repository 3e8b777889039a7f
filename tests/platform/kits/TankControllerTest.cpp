#include <cmath>

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/kits/Joystick.h"
#include "platform/kits/TankController.h"
#include "platform/physics/Rigidbody.h"

#include "KitFixture.h"

namespace tf::test {
namespace {

float yawOf(const GameObject& o)
{
    const Vec3 f = o.transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

class TankControllerTest : public KitFixture {
protected:
    TankControllerTest()
    {
        tank.root->transform().setRotation(quatFromEuler(Vec3(0, 30, 0)));
        run(0.5f); // settle on the ground
        start = tank.root->transform().position();
        startYaw = yawOf(*tank.root);
        forward = tank.root->transform().forward();
    }

    Vec3 moved() const
    {
        Vec3 d = tank.root->transform().position() - start;
        d.y = 0;
        return d;
    }

    Vec3 start{0};
    float startYaw = 0;
    Vec3 forward{0};
};

TEST_F(TankControllerTest, StickForwardDrivesAlongTheForwardAxis)
{
    holdStick(0, -80);
    ASSERT_TRUE(joystick->pressed());
    EXPECT_NEAR(joystick->value().y, 1.0f, 1e-4f);
    run(2);
    const Vec3 d = moved();
    EXPECT_GT(glm::length(d), 6.0f);
    EXPECT_GT(glm::dot(glm::normalize(d), forward), 0.995f);
    EXPECT_NEAR(yawOf(*tank.root), startYaw, 0.5f);
}

TEST_F(TankControllerTest, StickSidewaysTurnsOnTheSpot)
{
    holdStick(80, 0);
    run(1);
    EXPECT_NEAR(yawOf(*tank.root) - startYaw, tank.controller->drive.turnRate, 5.0f);
    EXPECT_LT(glm::length(moved()), 0.3f);
}

// Each key drives or turns the tank the way its stick direction does.
struct KeyCase {
    SDL_Keycode key;
    float along;   // sign of the expected travel along forward (0: none)
    float turning; // sign of the expected turn (positive to the right)
};

class TankKeysTest : public TankControllerTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(TankKeysTest, KeysDriveLikeTheStick)
{
    const KeyCase c = GetParam();
    Input::injectKeyDown(c.key);
    run(1);
    Input::injectKeyUp(c.key);
    const float along = glm::dot(moved(), forward);
    const float turn = yawOf(*tank.root) - startYaw;
    if (c.along == 0) {
        EXPECT_LT(std::abs(along), 0.3f);
    } else {
        EXPECT_GT(along * c.along, 1.5f);
    }
    if (c.turning == 0) {
        EXPECT_LT(std::abs(turn), 0.5f);
    } else {
        EXPECT_GT(turn * c.turning, 30.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, TankKeysTest,
                         ::testing::Values(KeyCase{SDLK_w, 1, 0}, KeyCase{SDLK_UP, 1, 0},
                                           KeyCase{SDLK_s, -1, 0}, KeyCase{SDLK_a, 0, -1},
                                           KeyCase{SDLK_RIGHT, 0, 1}));

TEST_F(TankControllerTest, ReleasedStickStopsTheTank)
{
    holdStick(0, -80);
    run(1);
    joystick->release();
    EXPECT_FALSE(joystick->pressed());
    EXPECT_EQ(joystick->value(), Vec2(0));
    run(1);
    EXPECT_LT(glm::length(tank.body->velocity()), 0.2f);
    // The finger still down does not take the stick back until it is lifted.
    Input::injectTouchMove(1, Vec2(stickX, stickY - 60));
    frames(2);
    EXPECT_FALSE(joystick->pressed());
}

TEST_F(TankControllerTest, EngineOffOrNoControlLeavesTheTankStanding)
{
    tank.controller->stopEngine();
    holdStick(0, -80);
    run(1);
    EXPECT_LT(glm::length(moved()), 0.2f);

    tank.controller->startEngine();
    EXPECT_TRUE(tank.controller->engineStarting());
    run(tank.controller->drive.engineStartDelay * 0.5f);
    EXPECT_FALSE(tank.controller->engineRunning());
    run(tank.controller->drive.engineStartDelay);
    EXPECT_TRUE(tank.controller->engineRunning());
    run(1);
    EXPECT_GT(glm::length(moved()), 1.0f);

    tank.controller->canControl = false;
    run(1.5f);
    EXPECT_LT(glm::length(tank.body->velocity()), 0.2f);
}

TEST_F(TankControllerTest, ExternallyDrivenTankIgnoresThePlayer)
{
    tank.controller->externallyDriven = true;
    holdStick(0, -80);
    run(1);
    EXPECT_LT(glm::length(moved()), 0.2f);
    tank.controller->setInput(-1, 0);
    run(1);
    EXPECT_LT(glm::dot(moved(), forward), -1.0f);
}

TEST_F(TankControllerTest, HeadlightsToggleTheirObject)
{
    EXPECT_FALSE(tank.headlights->activeSelf());
    tank.controller->toggleHeadlights();
    EXPECT_TRUE(tank.headlights->activeSelf());
    tank.controller->toggleHeadlights();
    EXPECT_FALSE(tank.controller->headlightsOn());
}

} // namespace
} // namespace tf::test
