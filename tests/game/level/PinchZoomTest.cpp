/*
 * Feeds touches and wheel notches through the engine's input and checks how far the camera's view
 * changes. The first fixture builds a bare camera with a PinchZoom, and its pinch() plays a whole
 * gesture from touch down to lift. The camera keeps its value between gestures, so later
 * expectations in a test start from what earlier ones left. The second fixture plays the battle
 * scene, where a finger on the joystick must not count.
 */
#include <vector>

#include <gtest/gtest.h>

#include "game/level/Level_Manger.h"
#include "game/level/PinchZoom.h"
#include "game/scenes/GamePlaySceneFixture.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "support/EngineFixture.h"

namespace game::test {
namespace {

// A camera with a pinch, and fingers put down, moved and lifted a frame at a time.
class PinchZoomTest : public tf::test::EngineFixture {
protected:
    PinchZoomTest()
    {
        tf::GameObject& o = engine->activeScene().createObject("Cam");
        camera = &o.addComponent<tf::Camera>();
        camera->fieldOfView = 30;
        o.addComponent<PinchZoom>();
        frames(1);
    }

    // Puts fingers down at x positions on one line, then moves each by its own step.
    void pinch(const std::vector<float>& xs, const std::vector<float>& steps)
    {
        for (std::size_t i = 0; i < xs.size(); ++i) {
            tf::Input::injectTouchDown(int(i), {xs[i], 300});
        }
        // The fingers rest for a frame, so the move has a starting gap to be measured against.
        frames(1);
        for (std::size_t i = 0; i < xs.size(); ++i) {
            tf::Input::injectTouchMove(int(i), {xs[i] + steps[i], 300});
        }
        frames(1);
        for (std::size_t i = 0; i < xs.size(); ++i) {
            tf::Input::injectTouchUp(int(i));
        }
        frames(2);
    }

    tf::Camera* camera = nullptr;
};

TEST_F(PinchZoomTest, TwoFingersApartNarrowTheViewAndTogetherWidenIt)
{
    pinch({500, 700}, {-5, 5}); // 10 px apart: 5 degrees narrower at 0.5 per pixel
    EXPECT_FLOAT_EQ(camera->fieldOfView, 25);
    // The gap goes from 200 to 192 px, and 8 px at 0.5 is 4 degrees wider, counted from the 25
    // left above.
    pinch({500, 700}, {4, -4});
    EXPECT_FLOAT_EQ(camera->fieldOfView, 29);
}

TEST_F(PinchZoomTest, OneOrThreeFingersChangeNothing)
{
    pinch({500}, {-40});
    EXPECT_FLOAT_EQ(camera->fieldOfView, 30);
    // The outer fingers spread by 40 px, which as a two-finger pinch would take 20 degrees off.
    pinch({300, 500, 700}, {-20, 0, 20});
    EXPECT_FLOAT_EQ(camera->fieldOfView, 30);
}

TEST_F(PinchZoomTest, FieldOfViewStaysWithinItsRangeAndOrthographicSizeAboveItsFloor)
{
    // 400 px apart asks for 200 degrees off a view of 30, so the lower limit has to stop it; the
    // next pinch, 500 px together, asks for 250 back.
    pinch({500, 700}, {-200, 200});
    EXPECT_FLOAT_EQ(camera->fieldOfView, PinchZoom::minFieldOfView);
    pinch({300, 900}, {250, -250});
    EXPECT_FLOAT_EQ(camera->fieldOfView, PinchZoom::maxFieldOfView);

    camera->orthographic = true;
    camera->orthographicSize = 5;
    pinch({500, 700}, {-50, 50});
    EXPECT_FLOAT_EQ(camera->orthographicSize, PinchZoom::minOrthographicSize);
    pinch({500, 700}, {3, -3});
    EXPECT_FLOAT_EQ(camera->orthographicSize, 3.1f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, PinchZoom::maxFieldOfView) << "ortho leaves the fov";
}

TEST_F(PinchZoomTest, MouseWheelPinchesAsTheStandInFingersWould)
{
    tf::Input::injectWheel(1);
    frames(1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 30 - 2 * tf::Input::pinchStepPerNotch * 0.5f);
    tf::Input::injectWheel(-1);
    frames(1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 30);
}

// In battle the pinch sits on the gun sight, and fingers holding the HUD are not a pinch.
class SightPinchTest : public GamePlaySceneFixture {};

TEST_F(SightPinchTest, ThumbsOnTheJoystickAndInTheViewDoNotPinch)
{
    Level_Manger& m = open(12);
    run(1.5f);
    for (int press = 0; press < 3; ++press) {
        m.changeCameraView();
    }
    tf::Camera& sight = *m.dashboardCam[std::size_t(m.currentPlayer)]->getComponent<tf::Camera>();
    const float fov = sight.fieldOfView;
    const tf::Vec2 joystick{150, 570};
    const tf::Vec2 free{300, 250};
    tf::Input::injectTouchDown(0, joystick);
    tf::Input::injectTouchDown(1, free);
    frames(1);
    // The gap grows from about 353 to 362 px, so a pinch that counted the joystick finger would
    // narrow the sight by some 4.5 degrees.
    tf::Input::injectTouchMove(0, joystick + tf::Vec2(40, 0));
    tf::Input::injectTouchMove(1, free + tf::Vec2(60, 0));
    frames(1);
    EXPECT_FLOAT_EQ(sight.fieldOfView, fov);
    tf::Input::injectTouchUp(0);
    tf::Input::injectTouchUp(1);
    frames(2);

    tf::Input::injectTouchDown(0, free);
    tf::Input::injectTouchDown(1, free + tf::Vec2(200, 0));
    frames(1);
    tf::Input::injectTouchMove(1, free + tf::Vec2(220, 0));
    frames(1);
    EXPECT_FLOAT_EQ(sight.fieldOfView, fov - 10) << "two fingers in the view pinch the sight";
}

} // namespace
} // namespace game::test
