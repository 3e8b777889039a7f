/*
 * Presses keyboard keys in a running battle and checks that they work like the HUD's controls, and
 * that the fire and drive keys do nothing while the HUD is away. The tests open a level, run it
 * for a while so that play is under way, then inject a key and read the level manager, the tank or
 * the gun's static loadingTime. The fire and drive tests share kCovers for the ways the HUD can
 * go.
 */
#include <functional>

#include <gtest/gtest.h>

#include "game/combat/Level_Completed.h"
#include "game/level/Level_Manger.h"
#include "game/scenes/GamePlaySceneFixture.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/kits/TankGun.h"

namespace game::test {
namespace {

class HudKeysTest : public GamePlaySceneFixture {
protected:
    void pressPause()
    {
        tf::Input::injectKeyDown(SDLK_p);
        frames(1);
        tf::Input::injectKeyUp(SDLK_p);
        frames(1);
    }

    // Press and release fall in separate frames, so the key is seen down before it goes up and a
    // second tap counts as a new press.
    void tap(SDL_Keycode key)
    {
        tf::Input::injectKeyDown(key);
        frames(1);
        tf::Input::injectKeyUp(key);
        frames(1);
    }

    // Holds a key for a second of frames (game time stands still while paused) and returns how
    // far the player's tank went.
    float driveFor(const Level_Manger& m, SDL_Keycode key)
    {
        const tf::Vec3 from = m.PlayerTank->transform().position();
        tf::Input::injectKeyDown(key);
        frames(50, 0.02f);
        tf::Input::injectKeyUp(key);
        frames(1);
        // This is the straight line between start and end, so a tank that turned back would count
        // as having gone less.
        return glm::length(m.PlayerTank->transform().position() - from);
    }
};

struct CoverCase {
    const char* what;
    // Run on a freshly opened level, since a fail or a completion ends the play.
    std::function<void(Level_Manger&)> cover;
    // Game seconds until the HUD has gone.
    float settle;
};

// The panels and sequences that take the HUD away.
const CoverCase kCovers[] = {
    {"pause panel", [](Level_Manger& m) { m.Pause(); }, 0},
    {"fail panel", [](Level_Manger& m) { m.callFail(); }, 2},
    {"level completion", [](Level_Manger&) { Level_Completed::instance->complete(); }, 0.2f},
};

TEST_F(HudKeysTest, PauseKeyPausesAndResumesDuringPlay)
{
    Level_Manger& m = open(12);
    run(3);
    ASSERT_TRUE(m.AllPanels[0]->activeSelf());
    pressPause();
    EXPECT_TRUE(m.AllPanels[1]->activeSelf());
    EXPECT_EQ(tf::Time::timeScale(), 0);
    pressPause();
    EXPECT_FALSE(m.AllPanels[1]->activeSelf());
    EXPECT_TRUE(m.AllPanels[0]->activeSelf());
    EXPECT_EQ(tf::Time::timeScale(), 1);
}

TEST_F(HudKeysTest, PauseKeyDoesNothingOnTheFailPanel)
{
    Level_Manger& m = open(12);
    run(3);
    m.callFail();
    run(2);
    ASSERT_TRUE(m.AllPanels[3]->activeSelf());
    ASSERT_FALSE(m.AllPanels[0]->activeSelf());
    for (int press = 0; press < 2; ++press) {
        pressPause();
        EXPECT_FALSE(m.AllPanels[1]->activeSelf()) << press;
        // Neither a pause nor the resume after it brings the HUD back over the panel.
        EXPECT_FALSE(m.AllPanels[0]->activeSelf()) << press;
        EXPECT_EQ(tf::Time::timeScale(), 1) << press;
    }
}

TEST_F(HudKeysTest, FireKeyFiresWithTheHudAndNotBehindAPanel)
{
    open(12);
    run(4);
    tap(SDLK_SPACE);
    // A shot sends loadingTime back down and it climbs again from there, so a value under 0.5
    // right after the tap means the gun fired.
    ASSERT_LT(tf::TankGun::loadingTime, 0.5f) << "the fire key fires during play";

    for (const CoverCase& c : kCovers) {
        Level_Manger& m = open(12);
        run(4);
        c.cover(m);
        run(c.settle);
        frames(2);
        ASSERT_FALSE(m.AllPanels[0]->activeSelf()) << c.what;
        const float loaded = tf::TankGun::loadingTime;
        tap(SDLK_SPACE);
        // A shot would put the value below what was read before the tap; without one it holds or
        // climbs.
        EXPECT_GE(tf::TankGun::loadingTime, loaded) << c.what;
    }
}

TEST_F(HudKeysTest, DriveKeysMoveTheTankWithTheHudAndNotBehindAPanel)
{
    Level_Manger& m = open(12);
    run(3);
    // Shows that the key does move the tank, without which the near-zero distances below would
    // prove nothing.
    ASSERT_GT(driveFor(m, SDLK_w), 0.5f) << "the drive key drives during play";

    // Behind the pause the frozen tank stands still anyway; the others leave game time running.
    for (const CoverCase& c : {kCovers[1], kCovers[2]}) {
        Level_Manger& covered = open(12);
        run(3);
        c.cover(covered);
        run(c.settle);
        frames(2);
        ASSERT_FALSE(covered.AllPanels[0]->activeSelf()) << c.what;
        EXPECT_LT(driveFor(covered, SDLK_w), 0.05f) << c.what;
    }
}

TEST_F(HudKeysTest, ViewAndZoomKeysPressTheirButtons)
{
    Level_Manger& m = open(12);
    run(1.5f);
    tap(SDLK_v);
    EXPECT_EQ(m.camIndex, 1);
    tap(SDLK_z);
    EXPECT_TRUE(m.zoomed);
    // Pressed again while zoomed, where the view must not step on as it did from 0 to 1.
    tap(SDLK_v);
    EXPECT_EQ(m.camIndex, 0) << "zoomed, the view key only clicks";
    tap(SDLK_z);
    EXPECT_FALSE(m.zoomed);
}

TEST_F(HudKeysTest, HelpKeyShowsAndHidesTheKeyListInBattle)
{
    open(12);
    run(1);
    // Looked up with findAny because the panel starts inactive.
    tf::GameObject* help = findAny("HelpPanel");
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->activeSelf());
    tap(SDLK_F1);
    EXPECT_TRUE(help->activeInHierarchy());
    tap(SDLK_F1);
    EXPECT_FALSE(help->activeSelf());
}

TEST_F(HudKeysTest, EachShotPulsesTheFlameButtonForItsWhile)
{
    Level_Manger& m = open(12);
    run(4);
    tf::Animator* pulse = m.firefillbtn->getComponent<tf::Animator>().get();
    ASSERT_NE(pulse, nullptr);
    EXPECT_FALSE(pulse->enabled());
    tap(SDLK_SPACE);
    ASSERT_LT(tf::TankGun::loadingTime, 0.5f);
    EXPECT_TRUE(pulse->enabled());
    run(0.3f);
    // An enabled animator could still be standing still, so the button's scale is read to show
    // that it grows.
    EXPECT_GT(m.firefillbtn->transform().localScale().x, 1.01f);
    // This brings the time since the shot to about 1.7 s, by when the pulse must be off again.
    run(1.4f);
    EXPECT_FALSE(pulse->enabled());
}

} // namespace
} // namespace game::test
