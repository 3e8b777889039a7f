/*
 * Checks the battle's camera views: the cycle of the view button, the zoom scope, the sounds of
 * both and the hiding of the floating labels. The view button and the zoom share camIndex, the
 * chase rig's height and distance, and the choice between the rig's camera and the tank's gun
 * sight, so several tests mix the two controls. Most tests run the scene for 1.5 s first, so the
 * rig has moved into place before angles are measured.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "game/level/Level_Manger.h"
#include "game/scenes/GamePlaySceneFixture.h"
#include "game/tutorial/Demo.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/kits/ChaseCamera.h"
#include "platform/kits/FloatingLabel.h"
#include "platform/kits/TankController.h"
#include "platform/render/Camera.h"
#include "platform/render/Vignette.h"

namespace game::test {
namespace {

class CameraViewsTest : public GamePlaySceneFixture {
protected:
    // Main_Camera is the rig that follows the tank; the picture comes from the camera it carries,
    // which has its own transform, field of view and vignette.
    static tf::Camera& viewCamera(const Level_Manger& m) { return *m.Main_Camera->viewCamera(); }
    static tf::GameObject& sight(const Level_Manger& m)
    {
        // at() throws on an index outside the list, so a wrong currentPlayer stops the test
        // instead of reading stray memory.
        return *m.dashboardCam.at(std::size_t(m.currentPlayer));
    }
    static bool vignetteOn(const Level_Manger& m)
    {
        return viewCamera(m).getComponent<tf::Vignette>()->enabled();
    }
    // Angle of the view camera's line of sight above the horizon, in degrees.
    static float lookPitch(const Level_Manger& m)
    {
        // The forward vector has length 1, so its y is the sine of the angle: y = -0.5 gives -30,
        // a look downwards.
        return glm::degrees(std::asin(viewCamera(m).transform().forward().y));
    }
};

TEST_F(CameraViewsTest, ViewButtonCyclesThreeChaseViewsAndTheGunSight)
{
    Level_Manger& m = open(12, 1);
    run(1.5f);
    // camIndexAfter is the view the next press will choose, so it runs one ahead of the view on
    // screen and returns to 0 after the fourth press. The gun sight row repeats 8 and 14 because
    // that view leaves the rig's values alone.
    struct Step {
        bool gunSight;
        float height;
        float distance;
        int camIndexAfter;
    };
    // Two rounds: the cycle goes on from the close view back to the first row.
    const Step steps[] = {
        {false, 5, 10, 1}, {false, 8, 14, 2}, {true, 8, 14, 3}, {false, 4, 5, 0},
        {false, 5, 10, 1}, {false, 8, 14, 2}, {true, 8, 14, 3}, {false, 4, 5, 0},
    };
    int press = 0;
    for (const Step& s : steps) {
        ++press;
        m.changeCameraView();
        frames(2);
        EXPECT_EQ(m.camIndex, s.camIndexAfter) << press;
        // Exactly one of the two cameras is on after a press, and the main camera must be that
        // one.
        EXPECT_EQ(viewCamera(m).enabled(), !s.gunSight) << press;
        EXPECT_EQ(sight(m).activeSelf(), s.gunSight) << press;
        EXPECT_EQ(m.Main_Camera->followHeight, s.height) << press;
        EXPECT_EQ(m.Main_Camera->followDistance, s.distance) << press;
        // The other tanks' sights stay off: only the driven tank's sight is the view.
        EXPECT_FALSE(m.dashboardCam[0]->activeSelf()) << press;
        EXPECT_EQ(tf::Camera::main(),
                  s.gunSight ? sight(m).getComponent<tf::Camera>().get() : &viewCamera(m))
            << press;
    }
}

TEST_F(CameraViewsTest, ZoomNarrowsTheChaseViewToALevelScopeAndBack)
{
    Level_Manger& m = open(12);
    run(1.5f);
    const float fov = viewCamera(m).fieldOfView;
    // Makes sure the view is clearly tilted at first; otherwise the level look checked after
    // zooming would prove nothing.
    ASSERT_GT(lookPitch(m), -60);
    ASSERT_LT(lookPitch(m), -5) << "the chase view looks down at the tank";

    m.Zoom();
    EXPECT_TRUE(m.zoomed);
    EXPECT_EQ(m.camIndex, 0);
    // The zoom takes 40 degrees off the field of view, so a view of 60 would become 20.
    EXPECT_FLOAT_EQ(viewCamera(m).fieldOfView, fov - 40);
    EXPECT_TRUE(vignetteOn(m));
    EXPECT_NEAR(lookPitch(m), 0, 0.5f) << "the scope takes the rig's pitch off";
    EXPECT_EQ(m.Main_Camera->followHeight, 4);
    EXPECT_EQ(m.Main_Camera->followDistance, 5);
    EXPECT_TRUE(m.scopeAudio->isPlaying());
    run(1);
    EXPECT_NEAR(lookPitch(m), 0, 0.5f) << "still level once the rig has settled";

    // Driving moves the rig's pitch as it follows; zooming out still gives back the chase view.
    m.PlayerTank->getComponent<tf::TankController>()->setInput(1, 0);
    run(1.5f);
    // Stopped first, so that a playing sound after the second zoom must have been started by it.
    m.scopeAudio->stop();
    m.Zoom();
    EXPECT_FALSE(m.zoomed);
    EXPECT_FLOAT_EQ(viewCamera(m).fieldOfView, fov);
    EXPECT_FALSE(vignetteOn(m));
    EXPECT_TRUE(m.scopeAudio->isPlaying());
    EXPECT_EQ(m.camIndex, 0);
    const float local = viewCamera(m).transform().localEulerAngles().x;
    // The remainder folds angles just under 360 to just under 0, so 359.995 counts as -0.005 and
    // passes.
    EXPECT_NEAR(std::remainder(local, 360.0f), 0, 0.01f) << "no tilt left in the rig";
    run(1);
    EXPECT_LT(lookPitch(m), -5) << "back to the chase camera's own pitch";
}

TEST_F(CameraViewsTest, WhileZoomedTheViewButtonOnlyClicks)
{
    Level_Manger& m = open(12);
    run(1.5f);
    m.Zoom();
    // Taken after zooming, so the loop checks that the narrowed view stays.
    const float fov = viewCamera(m).fieldOfView;
    for (int press = 0; press < 3; ++press) {
        m.UIAudio->stop();
        m.changeCameraView();
        EXPECT_TRUE(m.UIAudio->isPlaying()) << press;
        frames(1);
        EXPECT_EQ(m.camIndex, 0) << press;
        EXPECT_EQ(m.Main_Camera->followHeight, 4) << press;
        EXPECT_FALSE(sight(m).activeSelf()) << press;
        EXPECT_EQ(viewCamera(m).fieldOfView, fov) << press;
    }
}

TEST_F(CameraViewsTest, ZoomFromTheGunSightGoesBackToTheChaseCameraFirst)
{
    Level_Manger& m = open(12);
    run(1.5f);
    const float fov = viewCamera(m).fieldOfView;
    // Three presses from the start reach the gun sight, the third view of the cycle.
    for (int press = 0; press < 3; ++press) {
        m.changeCameraView();
    }
    ASSERT_TRUE(sight(m).activeSelf());
    ASSERT_FALSE(viewCamera(m).enabled());

    m.Zoom();
    EXPECT_FALSE(sight(m).activeSelf());
    EXPECT_TRUE(viewCamera(m).enabled());
    EXPECT_EQ(m.Main_Camera->followDistance, 5);
    EXPECT_FLOAT_EQ(viewCamera(m).fieldOfView, fov - 40);
    EXPECT_EQ(m.camIndex, 0);
    m.Zoom();
    m.changeCameraView();
    // Zooming set camIndex to 0, so this press picks the first view with its distance of 10, not
    // the close view that would have followed the gun sight.
    EXPECT_EQ(m.Main_Camera->followDistance, 10) << "the cycle starts over";
}

TEST_F(CameraViewsTest, ZoomingOutIsSilentOnlyInTheZoomLesson)
{
    for (const int level : {2, 3, 12}) {
        Level_Manger& m = open(level);
        run(1.5f);
        m.Zoom();
        EXPECT_TRUE(m.scopeAudio->isPlaying()) << level;
        m.scopeAudio->stop();
        m.Zoom();
        // The first zoom is heard in all three levels; the second stays silent in level 2 alone.
        EXPECT_EQ(m.scopeAudio->isPlaying(), level != 2) << level;
        EXPECT_TRUE(m.UIAudio->isPlaying()) << level << ": the click plays all the same";
    }
}

TEST_F(CameraViewsTest, ZoomWithoutADirectorStillZooms)
{
    Level_Manger& m = open(2);
    run(1.5f);
    // The director is switched off and destroyed, and a frame passes before the assertion confirms
    // that instance is empty. Both zoom directions must then work without it.
    Demo::instance->gameObject().setActive(false);
    tf::destroy(Demo::instance->gameObject());
    frames(1);
    ASSERT_FALSE(Demo::instance);
    m.Zoom();
    EXPECT_TRUE(m.zoomed);
    m.Zoom();
    EXPECT_FALSE(m.zoomed);
}

TEST_F(CameraViewsTest, HideEverythingHidesTheLabelsForItsWait)
{
    Level_Manger& m = open(12);
    run(1.5f);
    // With no labels the loops below would pass without checking anything, and aboveArrows[0]
    // would not exist.
    ASSERT_FALSE(m.aboveArrows.empty());
    m.hideeverything(2);
    for (const tf::Ref<tf::FloatingLabel>& label : m.aboveArrows) {
        EXPECT_FALSE(label->gameObject().activeSelf());
    }
    // The two runs lie on either side of the 2 s wait: hidden at 1.9 s, shown again by 2.1 s.
    run(1.9f);
    EXPECT_FALSE(m.aboveArrows[0]->gameObject().activeSelf()) << "still waiting";
    run(0.2f);
    for (const tf::Ref<tf::FloatingLabel>& label : m.aboveArrows) {
        EXPECT_TRUE(label->gameObject().activeSelf());
    }
}

} // namespace
} // namespace game::test
