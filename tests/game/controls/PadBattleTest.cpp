/*
 * Plays level 12 through a virtual gamepad and checks that sticks and buttons reach the tank, the
 * turret, the HUD panels and the clock, and that shots and hits come back as rumble. Each test
 * opens the level and lets it run for at least three seconds before it touches the pad. Input is
 * seen only when a frame is stepped, so every change of the pad is followed by frames before its
 * result is read.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "game/enemies/EbulletExplusion.h"
#include "game/level/Level_Manger.h"
#include "game/scenes/GamePlaySceneFixture.h"
#include "game/settings/GameSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Gamepad.h"
#include "platform/kits/TankController.h"
#include "platform/kits/TankGun.h"
#include "platform/store/Prefs.h"
#include "support/VirtualPad.h"

namespace game::test {
namespace {

using tf::PadAxis;
using tf::PadButton;

// A battle with a pad plugged in through SDL's virtual joystick.
class PadBattleTest : public GamePlaySceneFixture {
protected:
    // One frame down and one frame up, so that two calls in a row count as two presses. The game
    // has moved on two frames by the time it returns.
    void press(PadButton b)
    {
        pad->setButton(b, true);
        frames(1);
        pad->setButton(b, false);
        frames(1);
    }
    // Yaw of the current player's gun relative to its parent, in degrees. It may wrap at 360, so
    // callers compare it through `std::remainder`.
    static float turretYaw(const Level_Manger& m)
    {
        return m.mainGun[std::size_t(m.currentPlayer)]->transform().localEulerAngles().y;
    }

    // Held by pointer so that a test can unplug the pad in mid-battle with `reset()`.
    std::unique_ptr<tf::test::VirtualPad> pad = std::make_unique<tf::test::VirtualPad>();
};

TEST_F(PadBattleTest, TheSticksDriveAndAimAndTheButtonsPressTheHud)
{
    ASSERT_TRUE(pad->plugged());
    Level_Manger& m = open(12);
    run(3);
    ASSERT_EQ(tf::Gamepad::count(), 1);

    // Inside the dead zone the tank stays put; a full stick drives it.
    const tf::Vec3 start = m.PlayerTank->transform().position();
    pad->setAxis(PadAxis::LeftY, -0.15f);
    run(1);
    EXPECT_LT(glm::length(m.PlayerTank->transform().position() - start), 0.05f);
    // Pushing the stick forward gives negative Y, so -1 is full throttle ahead.
    pad->setAxis(PadAxis::LeftY, -1);
    run(1);
    EXPECT_GT(glm::length(m.PlayerTank->transform().position() - start), 1.0f);
    pad->setAxis(PadAxis::LeftY, 0);

    const float yaw = turretYaw(m);
    pad->setAxis(PadAxis::RightX, 1);
    run(0.5f);
    pad->setAxis(PadAxis::RightX, 0);
    frames(1);
    // The remainder takes the short way round: from 350 to 10 degrees the plain difference is
    // -340, but this gives 20.
    EXPECT_GT(std::abs(std::remainder(turretYaw(m) - yaw, 360.0f)), 5.0f);

    run(3); // reloaded
    press(PadButton::RightTrigger);
    // The shot sets the count to 0, but `press` steps two frames, so it is compared with a small
    // bound and not with 0 itself.
    EXPECT_LT(tf::TankGun::loadingTime, 0.5f) << "the right trigger fires";

    press(PadButton::RightShoulder);
    EXPECT_EQ(m.camIndex, 1) << "RB is the view button";
    press(PadButton::LeftShoulder);
    EXPECT_TRUE(m.zoomed) << "LB is the zoom button";
    press(PadButton::LeftShoulder);

    press(PadButton::X);
    run(2);
    // A turret resting at 359.8 degrees reads as -0.2 here and passes as straight.
    EXPECT_NEAR(std::remainder(turretYaw(m), 360.0f), 0, 0.5f) << "X turns the turret straight";

    // The left trigger holds the flamethrower while the stored charges last.
    ASSERT_GT(tf::Prefs::getInt("firethrower"), 0);
    // Held down by hand because `press` would let go after one frame. Despite its name, `stopFire`
    // is true while the trigger is down and false after the release.
    pad->setButton(PadButton::LeftTrigger, true);
    frames(2);
    EXPECT_TRUE(m.stopFire);
    pad->setButton(PadButton::LeftTrigger, false);
    frames(2);
    EXPECT_FALSE(m.stopFire);

    press(PadButton::Start);
    EXPECT_TRUE(m.AllPanels[1]->activeSelf()) << "Start pauses";
    press(PadButton::Start);
    EXPECT_FALSE(m.AllPanels[1]->activeSelf()) << "and resumes";
}

TEST_F(PadBattleTest, ThePausePanelIsWorkedWithTheDpadAndA)
{
    Level_Manger& m = open(12);
    run(3);
    press(PadButton::Start);
    ASSERT_TRUE(m.AllPanels[1]->activeSelf());
    press(PadButton::B);
    EXPECT_FALSE(m.AllPanels[1]->activeSelf()) << "B is the panel's way back: resume";
    EXPECT_EQ(tf::Time::timeScale(), 1);

    press(PadButton::Start);
    press(PadButton::DpadRight); // Resume -> Restart
    // Restart destroys the old controller, so this Ref turning false is the proof of the reload;
    // `m` must not be used after it.
    const tf::Ref<Level_Manger> left(&m);
    press(PadButton::A);
    run(1);
    EXPECT_FALSE(left) << "Restart reloaded the level";
}

TEST_F(PadBattleTest, APadUnpluggedMidBattlePausesAndTheTankStops)
{
    Level_Manger& m = open(12);
    run(3);
    pad->setAxis(PadAxis::LeftY, -1);
    run(0.5f);
    // The tank has to be driving at this point, or the zero throttle at the end would prove
    // nothing.
    ASSERT_GT(m.PlayerTank->getComponent<tf::TankController>()->throttle(), 0.5f);
    // The stick is still fully forward when the pad goes, so the throttle must drop without any
    // centred reading from it.
    pad.reset();
    frames(1);
    EXPECT_TRUE(m.AllPanels[1]->activeSelf());
    EXPECT_EQ(tf::Time::timeScale(), 0);
    EXPECT_EQ(m.PlayerTank->getComponent<tf::TankController>()->throttle(), 0);
}

TEST_F(PadBattleTest, ShotsAndHitsRumbleWhileVibrationIsOn)
{
    open(12);
    run(3.5f);
    press(PadButton::RightTrigger);
    EXPECT_EQ(pad->rumbles, 1);
    // Lowering the player's health directly stands in for a hit: the rumble answers the drop on
    // the next frame.
    EbulletExplusion::PHealth -= 5;
    frames(1);
    EXPECT_EQ(pad->rumbles, 2);
    EXPECT_GT(pad->lastLow, pad->lastHigh) << "a hit is the heavy motor's";

    GameSettings::setVibration(false);
    const int before = pad->rumbles;
    EbulletExplusion::PHealth -= 5;
    frames(1);
    // The stop may add one call to the count, so the strength is checked as well: the low motor
    // was above zero after the hit and must now be at 0.
    EXPECT_LE(pad->rumbles, before + 1) << "only the stop sent as it was switched off";
    EXPECT_EQ(pad->lastLow, 0);
    EXPECT_EQ(tf::Prefs::getInt("Settings.Vibration"), 0);
}

} // namespace
} // namespace game::test
