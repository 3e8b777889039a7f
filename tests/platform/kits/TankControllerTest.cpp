/*
 * Drives the kit tank through the on-screen stick, the keys and direct controller calls, and
 * judges it by where its body ends up. The common fixture lets the tank settle, then records its
 * position, heading and forward axis, and the tests measure travel and turning against that
 * record. The terrain tests place the tank themselves and put a wall or a ramp ahead of it. The
 * stick stays held after holdStick until something releases it, so several tests run on with the
 * same drag while they change the controller's state.
 */
#include <algorithm>
#include <cmath>

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/kits/Joystick.h"
#include "platform/kits/TankController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/RectTransform.h"

#include "KitFixture.h"

namespace tf::test {
namespace {

// Heading in degrees, 0 along +Z and positive to the right: a forward of (0.5, 0, 0.866) gives 30.
// The result lies within -180 to 180, so plain differences from the start heading of 30 hold only
// while a turn stays under 150 to the right or 210 to the left.
float yawOf(const GameObject& o)
{
    const Vec3 f = o.transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

class TankControllerTest : public KitFixture {
protected:
    TankControllerTest()
    {
        // Turned off the world axes on purpose: a tank that drove along world Z instead of its own
        // forward would score cos 30 = 0.866 against it and miss the 0.995 asked for below.
        tank.root->transform().setRotation(quatFromEuler(Vec3(0, 30, 0)));
        run(0.5f); // settle on the ground
        // Recorded after settling, so that the drop onto the ground does not count as movement.
        start = tank.root->transform().position();
        startYaw = yawOf(*tank.root);
        forward = tank.root->transform().forward();
    }

    // Travel since the start over the ground alone; height is dropped so that suspension or
    // settling cannot add to it.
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
    // Screen y runs down, so dragging by -80 pushes the stick up, which reads as +1 on its y axis.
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

// Inherits the settled tank and its recorded start, and takes one key per run.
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
        // Multiplying by the expected sign lets one comparison serve both directions: for S, a
        // travel of -2 times -1 gives 2, while a tank that went forward would give a negative
        // number.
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
    // Releases the stick itself and not through releaseStick(), so the finger stays on the screen
    // for the second half of the test.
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

TEST_F(TankControllerTest, StickSwitchedOffWhileHeldRestsAndStaysDeafToThatFinger)
{
    holdStick(0, -80);
    run(0.5f);
    joystick->gameObject().setActive(false);
    // Checked without a frame in between: switching the object off must reset the pressed state,
    // the value and the knob on the spot.
    EXPECT_FALSE(joystick->pressed());
    EXPECT_EQ(joystick->value(), Vec2(0));
    EXPECT_EQ(joystick->knob->anchoredPosition, Vec2(0));
    joystick->gameObject().setActive(true);
    Input::injectTouchMove(1, Vec2(stickX, stickY - 70));
    frames(2);
    EXPECT_FALSE(joystick->pressed());
    run(1);
    EXPECT_LT(glm::length(tank.body->velocity()), 0.2f);
}

TEST_F(TankControllerTest, EngineOffOrNoControlLeavesTheTankStanding)
{
    tank.controller->stopEngine();
    holdStick(0, -80);
    run(1);
    EXPECT_LT(glm::length(moved()), 0.2f);

    tank.controller->startEngine();
    EXPECT_TRUE(tank.controller->engineStarting());
    // Half the delay is too short; the next run adds a whole one, so the engine is checked at 1.5
    // delays. The stick has been held since before the start and moves the tank without a new
    // press.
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
    // The stick is still pushed ahead, so travel backwards can come only from this input.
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

// Full stick ahead from a standstill facing +Z, with something in the way.
class TankTerrainTest : public KitFixture {
protected:
    // Drives for seconds; returns the largest tilt of the hull from upright, in degrees.
    float driveAhead(float seconds)
    {
        // Left held on return, so callers measure the tank while it is still pushing and must
        // release the stick before they reuse it.
        holdStick(0, -80);
        float tilt = 0;
        for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) {
            frames(1, 0.02f);
            // Rounding can carry the component just past 1, where acos gives NaN.
            const float upY = std::clamp(tank.root->transform().up().y, -1.0f, 1.0f);
            tilt = std::max(tilt, glm::degrees(std::acos(upY)));
        }
        return tilt;
    }
};

// A wall of any thickness stops the tank at its face, level, whatever its top speed.
TEST_F(TankTerrainTest, WallStopsTheTankAtTopSpeedWithoutPassingOrTipping)
{
    // At 11 units a second the tank covers 0.22 in a 0.02 s frame, over four times the thinnest
    // wall, so a check of end positions alone could miss that wall.
    tank.controller->drive.topSpeed = 11;
    for (const float thickness : {0.05f, 0.3f, 2.0f}) {
        tank.root->transform().setPositionAndRotation(Vec3(0, 0.05f, 0), Quat(1, 0, 0, 0));
        // Placing the tank does not make it stand still; speed left from the last pass is cleared
        // separately.
        tank.body->setVelocity(Vec3(0));
        GameObject& wall = createObject("Wall");
        wall.addComponent<BoxCollider>(Vec3(60, 4, thickness));
        wall.transform().setPosition(Vec3(0, 2, 25));
        const float tilt = driveAhead(5);
        const float front = tank.root->transform().position().z + 2.7f; // half the hull length
        // The wall is centred on z = 25, so its near face lies half a thickness closer: 24.85 for
        // the 0.3 wall.
        EXPECT_NEAR(front, 25 - thickness / 2, 0.15f) << thickness;
        EXPECT_LT(tilt, 2.0f) << thickness;
        releaseStick();
        destroy(wall);
        // The old wall has to be gone before the next pass drives over the same ground.
        frames(1);
    }
}

// The tracks climb a ramp at about their flat speed and hold the tank still on it.
TEST_F(TankTerrainTest, ClimbsASlopeAndStandsOnItWhenReleased)
{
    for (const float degrees : {10.0f, 25.0f}) {
        tank.root->transform().setPositionAndRotation(Vec3(0, 0.05f, 0), Quat(1, 0, 0, 0));
        tank.body->setVelocity(Vec3(0));
        GameObject& ramp = createObject("Ramp");
        ramp.addComponent<BoxCollider>(Vec3(30, 1, 80));
        // A negative pitch lifts the far end. The centre is then chosen so that the top edge
        // nearest the tank, local (0, 0.5, -40), lands on (0, 0, 6).
        const Quat tilt = quatFromEuler(Vec3(-degrees, 0, 0));
        // The top face meets the ground at z = 6 and rises ahead.
        ramp.transform().setPositionAndRotation(
            Vec3(0, 0, 6) - tilt * Vec3(0, 0.5f, 0) + tilt * Vec3(0, 0, 40), tilt);
        driveAhead(4);
        const Vec3 p = tank.root->transform().position();
        // Height of the ramp's face under the tank: at z = 20 it is 14 x tan 10 = 2.5 on the
        // gentle ramp and 6.5 on the steep one.
        EXPECT_NEAR(p.y, (p.z - 6) * std::tan(glm::radians(degrees)), 0.5f) << degrees;
        EXPECT_GT(p.z, 20.0f) << degrees;
        releaseStick();
        // One second to come to rest; the two after it measure creep down the slope.
        run(1);
        const Vec3 stopped = tank.root->transform().position();
        run(2);
        EXPECT_LT(glm::distance(tank.root->transform().position(), stopped), 0.1f) << degrees;
        destroy(ramp);
        frames(1);
    }
}

} // namespace
} // namespace tf::test
