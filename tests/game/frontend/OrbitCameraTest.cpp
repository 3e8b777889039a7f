/*
 * Checks how the orbit camera turns by itself, follows drags and ends them. The fixture builds a
 * target and a camera, and the tests feed touches into the global input state, stepping 0.02 s
 * frames so the component sees each position. The expected angles are worked out from pixels or
 * seconds times the camera's speed factors.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "game/frontend/RG_RotateAround.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "support/EngineFixture.h"

namespace game::test {
namespace {

// An orbit camera around a target at (0, 1, 0), started at yaw 30 and pitch 10.
class OrbitCameraTest : public tf::test::EngineFixture {
protected:
    OrbitCameraTest()
    {
        // The input state is global, so it is cleared here and again in the destructor to keep a
        // touch from reaching the next test.
        tf::Input::reset();
        tf::GameObject& target = tf::createObject("Target");
        target.transform().setPosition({0, 1, 0});
        tf::GameObject& cam = tf::createObject("Camera");
        // The Euler angles hold pitch first and yaw second, while the component keeps yaw in x and
        // pitch in y; hence x is 30 and y is 10 in the first test.
        cam.transform().setEulerAngles({10, 30, 0});
        orbit = &cam.addComponent<RG_RotateAround>();
        orbit->target = target;
        frames(1, 0.02f);
    }
    ~OrbitCameraTest() override { tf::Input::reset(); }

    // Presses at from, moves by steps of step pixels, lifts.
    void drag(tf::Vec2 from, tf::Vec2 step, int steps)
    {
        tf::Input::injectTouchDown(0, from);
        frames(1, 0.02f);
        for (int i = 1; i <= steps; ++i) {
            // Positions count from the starting point, not from the last move. Five steps of 20 px
            // from x 600 end at 700, a travel of 100 px.
            tf::Input::injectTouchMove(0, from + step * float(i));
            frames(1, 0.02f);
        }
        tf::Input::injectTouchUp(0);
        frames(1, 0.02f);
    }

    RG_RotateAround* orbit = nullptr;
};

TEST_F(OrbitCameraTest, ItStartsFromItsOwnViewAtItsDistanceAndHoldsItWithoutATurn)
{
    EXPECT_NEAR(orbit->x, 30, 1e-3);
    EXPECT_NEAR(orbit->y, 10, 1e-3);
    const tf::Vec3 p = orbit->transform().position();
    EXPECT_NEAR(glm::length(p - tf::Vec3(0, 1, 0)), 10, 1e-3);
    EXPECT_GT(p.y, 1) << "a positive pitch looks down from above";
    frames(50, 0.02f);
    EXPECT_NEAR(glm::length(orbit->transform().position() - p), 0, 1e-4);
}

TEST_F(OrbitCameraTest, LeftAloneItTurnsAtItsRotationSpeed)
{
    orbit->rotationSpeed = 2;
    run(1.0f);
    // 2 x 250 x 0.02 is 10 degrees in one second, so x should be near 40.
    EXPECT_NEAR(orbit->x, 30 + 2 * 1.0f * 250 * 0.02f, 0.5f);
}

TEST_F(OrbitCameraTest, ADragInsideTheAreaTurnsTheViewAndThePitchStaysInItsLimits)
{
    // Without this call a drag only holds the view, as the test after this one shows.
    orbit->ontouchHideArea();
    drag({600, 300}, {20, 0}, 5);
    // 100 px x 0.1 x 250 x 0.02 gives 50 degrees, from 30 to 80.
    EXPECT_NEAR(orbit->x, 30 + 100 * 0.1f * 250 * 0.02f, 1e-2) << "0.5 degrees per mouse pixel";
    // Up the screen lowers the camera, down the screen raises it, each to its limit.
    drag({600, 300}, {10, -40}, 30);
    // The 30 steps of 40 px would turn the pitch by 600 degrees, so only the limit can stop it at
    // exactly -20.
    EXPECT_FLOAT_EQ(orbit->y, -20);
    drag({600, 300}, {10, 40}, 30);
    EXPECT_FLOAT_EQ(orbit->y, 80);
    drag({600, 300}, {2000, -10}, 30);
    EXPECT_GT(orbit->x, 360) << "yaw has no limit";
}

TEST_F(OrbitCameraTest, ADragOutsideTheAreaHoldsTheViewAndPausesTheTurn)
{
    orbit->rotationSpeed = 2;
    tf::Input::injectTouchDown(0, {600, 300});
    frames(1, 0.02f);
    // Read after the press frame, so a turn made before the drag took hold is not counted.
    const float x = orbit->x;
    for (int i = 1; i <= 20; ++i) {
        tf::Input::injectTouchMove(0, tf::Vec2(600 + 10.0f * float(i), 300 + 10.0f * float(i)));
        frames(1, 0.02f);
    }
    EXPECT_FLOAT_EQ(orbit->x, x);
    EXPECT_TRUE(RG_RotateAround::isDrag);
}

TEST_F(OrbitCameraTest, AShortReleaseEndsTheDragAtOnceALongOneAFrameLater)
{
    struct Case {
        tf::Vec2 step; // five steps of it
        bool heldAfterRelease;
    };
    // Under 5 px of travel on either axis ends it at once; 5 px or more on both waits 0.02 s.
    const Case cases[] = {
        {{40, 0.8f}, false}, {{0.8f, 40}, false}, {{1, 1}, true}, {{20, 20}, true}};
    // The travel is five times the step: 0.8 gives 4 px, which is short, and 1 gives exactly 5 px,
    // which already counts as long.
    for (const Case& c : cases) {
        tf::Input::injectTouchDown(0, {600, 300});
        frames(1, 0.02f);
        for (int i = 1; i <= 5; ++i) {
            tf::Input::injectTouchMove(0, tf::Vec2(600, 300) + c.step * float(i));
            frames(1, 0.02f);
        }
        tf::Input::injectTouchUp(0);
        frames(1, 0.02f);
        EXPECT_EQ(RG_RotateAround::isDrag, c.heldAfterRelease) << c.step.x << "," << c.step.y;
        frames(2, 0.02f);
        EXPECT_FALSE(RG_RotateAround::isDrag) << "ended 0.02 s after the release at the latest";
    }
}

TEST_F(OrbitCameraTest, TwoFingersOnAPhoneStopTheDrag)
{
    orbit->mobile = true;
    orbit->rotationSpeed = 2;
    orbit->ontouchHideArea();
    tf::Input::injectTouchDown(0, {600, 300});
    frames(1, 0.02f);
    tf::Input::injectTouchMove(0, {640, 300});
    frames(1, 0.02f);
    EXPECT_TRUE(RG_RotateAround::isDrag);
    // The press frame still turned on its own: 2 x 0.02 s x 250 x 0.02.
    EXPECT_NEAR(orbit->x, 30 + 0.2f + 40 * 250 * 0.008f, 1e-2) << "2 degrees per pixel on a phone";
    tf::Input::injectTouchDown(1, {200, 300});
    frames(1, 0.02f);
    EXPECT_FALSE(RG_RotateAround::isDrag);
    // Read once the second finger is down, so the growth below can't come from the 40 px drag.
    const float x = orbit->x;
    frames(10, 0.02f);
    EXPECT_GT(orbit->x, x) << "the automatic turn takes over";
}

TEST(OrbitClampAngle, WrapsOnceOutsideAFullTurnThenClamps)
{
    // -370 wraps to -10 and 400 wraps to 40, both inside the limits. 350 is within a full turn, so
    // it is not wrapped to -10 but clamped to 80.
    EXPECT_FLOAT_EQ(RG_RotateAround::ClampAngle(-370, -20, 80), -10);
    EXPECT_FLOAT_EQ(RG_RotateAround::ClampAngle(400, -20, 80), 40);
    EXPECT_FLOAT_EQ(RG_RotateAround::ClampAngle(350, -20, 80), 80);
    EXPECT_FLOAT_EQ(RG_RotateAround::ClampAngle(-50, -20, 80), -20);
}

} // namespace
} // namespace game::test
