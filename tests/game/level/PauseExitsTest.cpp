/*
 * Drives the ways out of a running level, then pause, focus changes and the turret reset. The
 * exits act in two stages: prefs, panels and static flags change inside the call, while the scene
 * changes only after frames or seconds have passed, so tests check the first stage at once and
 * step the engine before checking the second. A tf::Ref to the controller turns false when its
 * level is gone, and the plain reference must not be used after that. Time scale, audio pause and
 * enemy slot flags are shared engine-wide or static state.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/combat/bulletcameraeffect.h"
#include "game/enemies/EbulletExplusion.h"
#include "game/enemies/EnemyShooting.h"
#include "game/enemies/EnemySlotStatics.h"
#include "game/level/LevelResetSet.h"
#include "game/level/Level_Manger.h"
#include "game/scenes/GamePlaySceneFixture.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/kits/FloatingLabel.h"
#include "platform/kits/MiniMap.h"
#include "platform/kits/TankGun.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"

namespace game::test {
namespace {

// The battle scene with a stand-in main menu at build index 1.
class PauseExitsTest : public GamePlaySceneFixture {
protected:
    // The menu scene holds a single object; the tests recognise it by its scene name alone.
    PauseExitsTest()
    {
        engine->registerScene(1, "Menu", [](tf::Scene& scene) { scene.createObject("Menu"); });
    }

    std::string sceneName() { return engine->activeScene().name(); }

    // Every flag is raised first, so one found false afterwards must have been cleared by the exit
    // under test. Slots are numbered from 1 up to and including kEnemySlotCount.
    static void raiseResetSet()
    {
        for (int slot = 1; slot <= kEnemySlotCount; ++slot) {
            *enemySlotFields(slot).healthLow = true;
            *enemySlotFields(slot).flame = true;
        }
        EnemyShooting::gotyou = true;
        EbulletExplusion::fail = true;
        bulletcameraeffect::OnBCamera = true;
    }

    // The slots whose low-health flag is still set.
    static std::vector<int> lowSlotsKept()
    {
        // Slot numbers are collected in rising order, so the result can be compared directly with
        // a list such as 6, 7, 8, 9, 10.
        std::vector<int> kept;
        for (int slot = 1; slot <= kEnemySlotCount; ++slot) {
            if (*enemySlotFields(slot).healthLow) {
                kept.push_back(slot);
            }
        }
        return kept;
    }

    // One raised flag is enough for true; the result does not tell which flag it was.
    static bool anyFlameOrSharedFlag()
    {
        bool any = EnemyShooting::gotyou || EbulletExplusion::fail || bulletcameraeffect::OnBCamera;
        for (int slot = 1; slot <= kEnemySlotCount; ++slot) {
            any = any || *enemySlotFields(slot).flame;
        }
        return any;
    }
};

TEST_F(PauseExitsTest, RestartKeepsACampaignLevelAndSendsAnArcadeRunBackToWaveOne)
{
    struct Case {
        int level;
        int reopened;
    };
    // Levels up to 50 reopen as themselves, while anything above goes back to 51, the first arcade
    // wave: 57 and 70 both become 51.
    const Case cases[] = {{12, 12}, {50, 50}, {51, 51}, {57, 51}, {70, 51}};
    for (const Case& c : cases) {
        Level_Manger& m = open(c.level);
        const tf::Ref<Level_Manger> left(&m);
        // A restart can come from the pause panel with time stopped, so Restart() itself has to
        // set the scale back to 1.
        tf::Time::setTimeScale(0);
        m.Restart();
        EXPECT_TRUE(m.hidePanel->activeSelf()) << c.level;
        EXPECT_EQ(tf::Time::timeScale(), 1) << c.level;
        frames(2, 0.02f);
        ASSERT_EQ(sceneName(), "GamePlay") << c.level;
        // The old controller must be gone by now; otherwise the checks below could be reading the
        // level that was left.
        EXPECT_FALSE(left) << c.level;
        EXPECT_EQ(Level_Manger::instance->openedLevel, c.reopened) << c.level;
        EXPECT_EQ(tf::Prefs::getInt("OpenedLevel"), c.reopened) << c.level;
    }
}

TEST_F(PauseExitsTest, NextOpensTheFollowingLevelAfterThreeSecondsOrReturnsToTheMenu)
{
    struct Case {
        int level;
        const char* scene;
        int stored;
    };
    // 50 leads into the arcade run; 60 and the last level go back to the menu.
    const Case cases[] = {{12, "GamePlay", 13},
                          {50, "GamePlay", 51},
                          {59, "GamePlay", 60},
                          {60, "Menu", 60},
                          {70, "Menu", 70}};
    for (const Case& c : cases) {
        Level_Manger& m = open(c.level);
        const tf::Ref<Level_Manger> left(&m);
        m.Next();
        EXPECT_TRUE(m.hidePanel->activeSelf()) << c.level;
        // The level to open is stored inside Next(), before the wait starts. When the way leads to
        // the menu the stored number stays as it was, so 60 remains 60.
        EXPECT_EQ(tf::Prefs::getInt("OpenedLevel"), c.stored) << c.level;
        const bool toMenu = std::string(c.scene) == "Menu";
        EXPECT_EQ(m.AllPanels[5]->activeSelf(), toMenu) << c.level;
        // Still in the level while the next-level wait or the held menu load runs.
        run(toMenu ? 0.15f : 2.9f);
        EXPECT_TRUE(left) << c.level;
        // The next level is due after 3 seconds: still in the old one at 2.9, in the new one at
        // 3.1. The menu path is checked at 0.15 and 0.25 seconds in the same way.
        run(toMenu ? 0.1f : 0.2f);
        frames(1);
        EXPECT_EQ(sceneName(), c.scene) << c.level;
        if (!toMenu) {
            EXPECT_EQ(Level_Manger::instance->openedLevel, c.stored) << c.level;
        }
    }
}

TEST_F(PauseExitsTest, EachExitClearsItsColumnOfTheResetSet)
{
    struct Case {
        const char* exit;
        std::vector<int> lowKept;
    };
    // Restart and Next into another level leave the low-health flags of slots 6 to 10 raised.
    // Home, and Next when it leads to the menu, clear them for all slots.
    const std::vector<int> upperSlots{6, 7, 8, 9, 10};
    const Case cases[] = {
        {"Restart", upperSlots}, {"Next", upperSlots}, {"Home", {}}, {"Next in 60", {}}};
    for (const Case& c : cases) {
        const std::string exit = c.exit;
        // Level 60 is the case where Next() returns to the menu; from 20 it leads on to another
        // level.
        Level_Manger& m = open(exit == "Next in 60" ? 60 : 20);
        const tf::Ref<Level_Manger> left(&m);
        raiseResetSet();
        if (exit == "Restart") {
            m.Restart();
        } else if (exit == "Home") {
            m.Home();
        } else {
            m.Next();
        }
        // No frame has run since the exit call, so the flags must be cleared inside the call and
        // not by the later scene load.
        EXPECT_EQ(lowSlotsKept(), c.lowKept) << exit;
        EXPECT_FALSE(anyFlameOrSharedFlag()) << exit;
        run(3.1f); // the level is left before the next case opens one
        EXPECT_FALSE(left) << exit;
    }
}

TEST_F(PauseExitsTest, TheWaveStepClearsTheWholeResetSet)
{
    raiseResetSet();
    // The test opens no level here: clearing works on the static flags without a controller being
    // passed in.
    clearResetSet(LevelExit::WaveStep);
    EXPECT_TRUE(lowSlotsKept().empty());
    EXPECT_FALSE(anyFlameOrSharedFlag());
}

TEST_F(PauseExitsTest, PauseFreezesTheGameAndResumeReleasesIt)
{
    Level_Manger& m = open(14);
    // Three seconds let the delayed steps of the opening finish, the last of them being the map at
    // 2.5 seconds, so they cannot mix with the pause.
    run(3.0f);
    m.Pause();
    EXPECT_EQ(tf::Time::timeScale(), 0);
    EXPECT_TRUE(tf::AudioListener::paused());
    EXPECT_TRUE(m.AllPanels[1]->activeSelf());
    EXPECT_FALSE(m.AllPanels[0]->activeSelf());
    EXPECT_TRUE(m.adsPanel->activeSelf());
    tf::GameObject* resume = findAny("ResumeBtn");
    ASSERT_NE(resume, nullptr);
    frames(3);
    // Clicking the button, instead of calling Resume(), also checks that the button is wired to
    // it, and that it works while the time scale is 0.
    resume->getComponent<tf::Button>()->click();
    EXPECT_EQ(tf::Time::timeScale(), 1);
    EXPECT_FALSE(tf::AudioListener::paused());
    EXPECT_FALSE(m.AllPanels[1]->activeSelf());
    EXPECT_TRUE(m.AllPanels[0]->activeSelf());
    EXPECT_TRUE(m.map->gameObject().activeSelf());
    EXPECT_FALSE(m.adsPanel->activeSelf());
}

TEST_F(PauseExitsTest, PauseAndResumeMoveTheLabelsOnlyAfterLevelTen)
{
    struct Case {
        int level;
        bool labelsFollow;
    };
    const Case cases[] = {{1, false}, {10, false}, {11, true}, {56, true}};
    for (const Case& c : cases) {
        Level_Manger& m = open(c.level);
        // A level with one enemy has one label of its own: a second stands beside it.
        if (m.aboveArrows.size() < 2) {
            tf::GameObject& other = engine->activeScene().createObject("OtherLabel");
            m.aboveArrows.emplace_back(&tf::FloatingLabel::attach(other, 4.2f));
        }
        ASSERT_GE(m.aboveArrows.size(), 2u) << c.level;
        // One label switched off by its own level: untouched levels must leave it so.
        m.aboveArrows[0]->setEnabled(false);
        m.Pause();
        EXPECT_FALSE(m.aboveArrows[0]->enabled()) << c.level;
        EXPECT_EQ(m.aboveArrows[1]->enabled(), !c.labelsFollow) << c.level;
        m.Resume();
        // After level 10 resuming enables every label, including this one that was off before the
        // pause.
        EXPECT_EQ(m.aboveArrows[0]->enabled(), c.labelsFollow) << c.level;
        EXPECT_TRUE(m.aboveArrows[1]->enabled()) << c.level;
    }
}

TEST_F(PauseExitsTest, RegainedFocusResumesOnlyWithoutThePausePanel)
{
    struct Case {
        bool paused;
        float scaleAfter;
        bool audioPausedAfter;
    };
    const Case cases[] = {{false, 1, false}, {true, 0, true}};
    for (const Case& c : cases) {
        Level_Manger& m = open(22);
        if (c.paused) {
            m.Pause();
        }
        // Losing focus stops time and sound in both cases; only what happens on return depends on
        // the pause panel.
        engine->setApplicationFocus(false);
        EXPECT_EQ(tf::Time::timeScale(), 0) << c.paused;
        EXPECT_TRUE(tf::AudioListener::paused()) << c.paused;
        engine->setApplicationFocus(true);
        EXPECT_EQ(tf::Time::timeScale(), c.scaleAfter) << c.paused;
        EXPECT_EQ(tf::AudioListener::paused(), c.audioPausedAfter) << c.paused;
        // Behind the panel the game clock stays stopped until the player resumes.
        const float before = tf::Time::time();
        frames(10);
        EXPECT_EQ(tf::Time::time() == before, c.paused) << c.paused;
        // With the panel up, regained focus has released nothing, so it takes Resume() to restart
        // both time and sound.
        if (c.paused) {
            m.Resume();
            EXPECT_EQ(tf::Time::timeScale(), 1);
            EXPECT_FALSE(tf::AudioListener::paused());
        }
    }
}

// The turret's yaw after each frame of a reset, until it stops moving (at most 400 frames).
std::vector<float> resetTrace(tf::GameObject& turret)
{
    std::vector<float> yaws;
    // At 0.02 seconds a frame, 400 frames are 8 seconds. The longest turn, 180 degrees at 2
    // degrees a step, needs about 90 frames, so the limit only ends a reset that never settles.
    for (int i = 0; i < 400; ++i) {
        tf::Engine::current().step(0.02f);
        yaws.push_back(turret.transform().localEulerAngles().y);
        // Two zero readings in a row are required, so a turret that merely passes through 0 is not
        // taken for one that has stopped.
        if (yaws.back() == 0 && (yaws.size() > 1 && yaws[yaws.size() - 2] == 0)) {
            break;
        }
    }
    return yaws;
}

// Signed degrees from b to a, in [-180, 180].
float angleBetween(float a, float b)
{
    // The remainder is taken to the nearest multiple of 360, which handles the wrap: 359 against 1
    // gives 358, which becomes -2.
    return std::remainder(a - b, 360.0f);
}

TEST_F(PauseExitsTest, TurretResetTurnsTheShorterWayBackToStraightAhead)
{
    struct Case {
        float yaw;
        float firstStep; // yaw after the first step
    };
    // 100 degrees per second at the 0.02 s physics step: 2 degrees a step. Straight back (180)
    // turns the decreasing way.
    const Case cases[] = {{30, 28}, {179, 177}, {180, 178}, {181, 183}, {300, 302}, {359, 1}};
    // 179 and 181 lie on either side of the turning point and must move in opposite directions.
    // 359 plus 2 wraps to 1, so that first step already crosses zero and the reset must still
    // finish at exactly 0.
    for (const Case& c : cases) {
        Level_Manger& m = open(7);
        tf::GameObject& turret = *m.mainGun[std::size_t(m.currentPlayer)];
        tf::TankGun& gun = *m.PlayerTank->getComponentInChildren<tf::TankGun>(true);
        // aim() takes a change of angle, not a target, so the gun's current yaw is subtracted
        // first.
        gun.aim(c.yaw - gun.turretYaw(), 0);
        // Rounding in the aimed rotation could land just beside 180 and select the other
        // direction, so this case needs the exact angle.
        if (c.yaw == 180) {
            // The one rotation that reads back as exactly 180.
            turret.transform().setLocalRotation(tf::Quat(0, 0, 1, 0));
            ASSERT_EQ(turret.transform().localEulerAngles().y, 180);
        }
        m.resetturrent();
        EXPECT_TRUE(m.turrentAudio->isPlaying()) << c.yaw;
        // The first step is already taken inside resetturrent(), as no frame has run yet. The
        // wrapped difference keeps angles near 0 and 360 comparable.
        EXPECT_NEAR(angleBetween(turret.transform().localEulerAngles().y, c.firstStep), 0, 0.05f)
            << c.yaw;
        const std::vector<float> yaws = resetTrace(turret);
        ASSERT_FALSE(yaws.empty()) << c.yaw;
        EXPECT_EQ(yaws.back(), 0) << c.yaw;
        // Never further from straight ahead than at the start: the shorter way.
        for (float y : yaws) {
            EXPECT_LE(std::abs(angleBetween(y, 0)), std::abs(angleBetween(c.yaw, 0)) + 0.01f)
                << c.yaw << " passed " << y;
        }
        EXPECT_FALSE(m.turrentAudio->isPlaying()) << c.yaw;
        // The gun's own aim follows, so the next turn starts from straight ahead.
        EXPECT_NEAR(gun.turretYaw(), 0, 1e-3f) << c.yaw;
    }
}

TEST_F(PauseExitsTest, TurretAtZeroIsNotTouchedAndMakesNoSound)
{
    Level_Manger& m = open(7);
    tf::GameObject& turret = *m.mainGun[std::size_t(m.currentPlayer)];
    // The test depends on a freshly opened level having its turret at exactly 0.
    ASSERT_EQ(turret.transform().localEulerAngles().y, 0);
    m.resetturrent();
    EXPECT_FALSE(m.turrentAudio->isPlaying());
    // A few frames are run so that a turn starting later than the call would also be noticed.
    frames(3);
    EXPECT_EQ(turret.transform().localEulerAngles().y, 0);
}

} // namespace
} // namespace game::test
