#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/combat/TankProjectile.h"
#include "game/detection/detectEnemy.h"
#include "game/enemies/EnemySlotStatics.h"
#include "game/level/Level_Manger.h"
#include "game/scenes/GamePlaySceneFixture.h"
#include "game/tutorial/Demo.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/kits/TankGun.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"

namespace game::test {
namespace {

// The shipped battle scene of a lesson level, its director and the player's detection volume.
class DemoTest : public GamePlaySceneFixture {
protected:
    DemoTest() { tf::Prefs::setInt("FirstTimeFire", 1); }

    Demo& director() { return *Demo::instance; }

    static bool shown(const tf::Ref<tf::GameObject>& o) { return o && o->activeInHierarchy(); }

    // The demo camera draws instead of the gameplay camera.
    bool demoCameraOn()
    {
        Demo& d = director();
        return shown(d.airstrikeDemoCam) && !d.mainCam->enabled();
    }

    // What the detection volume hears when slot's enemy comes before the gun.
    void sight(int slot)
    {
        detectEnemy& detect =
            *Level_Manger::instance->PlayerTank->getComponentInChildren<detectEnemy>();
        tf::GameObject& live = *tf::GameObject::findWithTag("E" + std::to_string(slot));
        detect.onTriggerEnter(*live.getComponent<tf::Collider>());
        detect.onTriggerExit(*live.getComponent<tf::Collider>());
    }

    // A shell striking slot's enemy.
    static void hit(int slot) { TankProjectile::targeted(slot) = true; }

    // Runs until `at` seconds of game time after `from`.
    void runUntil(double from, double at) { run(float(from + at - tf::Time::timeAsDouble())); }
};

// Each demo switches the gameplay camera for the demo camera at its first step and back at
// its last, by level: the tent of level 26 is held 5 s where the others hold 2.5 s.
TEST_F(DemoTest, EachDemoHoldsTheDemoCameraForItsTime)
{
    struct Case {
        int level;
        void (Demo::*hook)(); // null: the level's set-up starts it
        double on;
        double off;
    };
    const Case cases[] = {
        {8, nullptr, 1.2, 4.2},                  // oil tank demo
        {10, nullptr, 1.2, 4.2},                 //
        {12, &Demo::enableBarrelAnim, 1.2, 4.2}, // oil tank demo after the kill
        {7, &Demo::enableOilTanker, 2.0, 4.5},   // oil tanker reveal
        {21, &Demo::showTentCam, 1.5, 4.0},      // tent reveal
        {26, &Demo::showTentCam, 1.5, 6.5},      //
        {3, &Demo::firstEnemyKilled1, 1.5, 9.7}, // airstrike introduction
        {5, &Demo::airstrikePicked, 1.0, 6.5},   // airstrike pickup demo
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        open(c.level);
        // The set-up ran in the first frame of the two that open() runs.
        double t0 = tf::Time::timeAsDouble() - 0.02;
        if (c.hook) {
            run(1.5f);
            t0 = tf::Time::timeAsDouble();
            (director().*c.hook)();
        }
        runUntil(t0, c.on - 0.05);
        EXPECT_FALSE(demoCameraOn());
        runUntil(t0, c.on + 0.05);
        EXPECT_TRUE(demoCameraOn());
        runUntil(t0, c.off - 0.05);
        EXPECT_TRUE(demoCameraOn());
        runUntil(t0, c.off + 0.05);
        EXPECT_FALSE(demoCameraOn());
        EXPECT_TRUE(director().mainCam->enabled());
    }
}

// The view the player chooses before or during a demo shows once the demo camera gives the
// screen back, and not under it: the gun sight picked during level 8's oil tank demo once drew
// beside the demo camera, and the chase camera came back under the sight after it.
TEST_F(DemoTest, TheViewChosenAroundADemoShowsOnlyAfterIt)
{
    struct Case {
        int pressesBefore;
        int pressesDuring;
        const char* after;
    };
    const Case cases[] = {
        {0, 3, "DashboardCam"}, // the gun sight chosen during the demo
        {3, 0, "DashboardCam"}, // the gun sight held through it
        {3, 1, "Main Camera"},  // left for the close chase view during it
    };
    const auto views = [] {
        std::vector<std::string> names;
        for (const tf::Camera* c : tf::RenderWorld::current().camerasByDepth()) {
            if (c->gameObject().name() != "MiniMap") {
                names.push_back(c->gameObject().name());
            }
        }
        return names;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pressesBefore) + " then " + std::to_string(c.pressesDuring));
        Level_Manger& m = open(8);
        const double t0 = tf::Time::timeAsDouble() - 0.02;
        for (int press = 0; press < c.pressesBefore; ++press) {
            m.changeCameraView();
        }
        runUntil(t0, 1.5);
        ASSERT_TRUE(shown(director().airstrikeDemoCam));
        for (int press = 0; press < c.pressesDuring; ++press) {
            m.changeCameraView();
        }
        frames(1);
        EXPECT_EQ(views(), std::vector<std::string>{"DemoCamera"});
        runUntil(t0, 4.5);
        EXPECT_EQ(views(), std::vector<std::string>{c.after});
    }
}

// The set-up hides hideInStart and, in an ordinary level, shows activeInStart; levels 8 and 10
// start their oil tank demo instead and show neither list, while the truck demo of level 6
// shows hideInStart again at its end.
TEST_F(DemoTest, SetUpShowsTheListsByLevel)
{
    struct Case {
        int level;
        bool activeShown;
        bool hiddenBackAfterDemo;
    };
    for (const Case c : {Case{8, false, false}, Case{10, false, false}, Case{9, true, false},
                         Case{6, false, true}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        open(c.level);
        Demo& d = director();
        tf::GameObject& active = tf::createObject("ActiveInStart");
        active.setActive(false);
        tf::GameObject& hidden = tf::createObject("HideInStart");
        d.activeInStart = {tf::Ref<tf::GameObject>(active)};
        d.hideInStart = {tf::Ref<tf::GameObject>(hidden)};
        d.startFunctionOnWave();
        frames(1);
        EXPECT_EQ(active.activeSelf(), c.activeShown);
        EXPECT_FALSE(hidden.activeSelf());
        run(8);
        EXPECT_EQ(hidden.activeSelf(), c.hiddenBackAfterDemo);
    }
}

// Level 2: a shot at the first enemy hides the fire button, which comes back after the reload
// if the shot missed; the kill calls the second enemy with the zoom lesson; the zoom brings the
// button back with its cue, and each shot at the second enemy toggles the zoom again.
TEST_F(DemoTest, LevelTwoFireButtonAndZoomLesson)
{
    Level_Manger& m = open(2);
    run(1);
    Demo& d = director();
    EXPECT_FALSE(shown(d.enemy2));
    EXPECT_TRUE(shown(d.enemy2Dummy));
    const tf::Ref<tf::GameObject> fire = d.activeInStart.at(0);
    ASSERT_EQ(fire.get(), d.fireBtn.get());
    const tf::Animator& cue = *fire->getComponent<tf::Animator>();

    d.hideFireBtn(); // a shot that misses
    EXPECT_FALSE(shown(fire));
    EXPECT_FALSE(m.zoomed);
    run(3.05f);
    EXPECT_TRUE(shown(fire));

    d.hideFireBtn(); // a shot that kills
    hit(1);
    run(1.4f);
    EXPECT_TRUE(EnemySlotStatics<1>::e1d);
    EXPECT_FALSE(shown(d.enemy2));
    run(0.2f);
    EXPECT_TRUE(shown(d.enemy2));
    EXPECT_FALSE(shown(d.enemy2Dummy));
    EXPECT_FALSE(shown(d.enemy1));
    EXPECT_TRUE(shown(d.zoomBtn));
    EXPECT_TRUE(shown(d.zoomDemo));
    run(3);
    EXPECT_FALSE(shown(fire)); // no miss to make up for

    m.Zoom();
    EXPECT_TRUE(m.zoomed);
    EXPECT_FALSE(shown(d.zoomBtn));
    EXPECT_FALSE(shown(d.zoomDemo));
    EXPECT_TRUE(shown(fire));
    EXPECT_TRUE(cue.isInState(detectEnemy::kFireCue));

    for (const bool zoomedAfter : {false, true}) {
        d.hideFireBtn(); // a shot at the second enemy
        EXPECT_EQ(m.zoomed, zoomedAfter);
        EXPECT_TRUE(shown(fire));
        EXPECT_TRUE(cue.isInState(detectEnemy::kFireCue));
    }
}

// In level 1 every sighting repeats the end of the joystick lesson: the stick stays hidden and
// released, the fire button comes in, and the tank is held.
TEST_F(DemoTest, LevelOneHidesTheJoystickForGood)
{
    Level_Manger& m = open(1);
    run(1.5f);
    Demo& d = director();
    ASSERT_TRUE(d.hideInStart.at(0));
    EXPECT_FALSE(d.hideInStart[0]->activeSelf());
    d.joystickLeftDemo();
    EXPECT_TRUE(shown(d.joystickAnim));
    for (int i = 0; i < 2; ++i) {
        sight(1);
        frames(1);
        EXPECT_FALSE(shown(d.joystickBg));
        EXPECT_FALSE(shown(d.joystickAnim));
        EXPECT_TRUE(shown(d.fireBtn));
        EXPECT_TRUE(m.PlayerTank->getComponent<tf::Rigidbody>()->isKinematic());
    }
    run(5);
    EXPECT_FALSE(shown(d.joystickBg));
}

// In level 3 the flame count shows the sightings of the lesson, not the charges.
TEST_F(DemoTest, LevelThreeFlameCountShowsTheSightings)
{
    tf::Prefs::setInt("firethrower", 5);
    Level_Manger& m = open(3);
    EXPECT_EQ(m.firecounttxt->text, "5");
    run(3);
    Demo& d = director();
    EXPECT_TRUE(shown(d.turrentbtn));
    sight(1);
    EXPECT_EQ(m.firecounttxt->text, "1");
    EXPECT_FALSE(shown(d.turrentbtn));
    EXPECT_TRUE(shown(d.fireThrowerDemo));
    EXPECT_TRUE(shown(d.hideInStart.at(6)));
    sight(1);
    EXPECT_EQ(m.firecounttxt->text, "2");
    EXPECT_EQ(d.fires, 2);
}

// The airstrike goal is reported once, however many runs end.
TEST_F(DemoTest, TheAirstrikeGoalIsReportedOnce)
{
    Level_Manger& m = open(3);
    Demo& d = director();
    d.checkLevelCompleteAirstrike();
    EXPECT_TRUE(m.airstrikeDone);
    EXPECT_FALSE(d.checkAirstrikeWin);
    m.airstrikeDone = false;
    d.checkLevelCompleteAirstrike();
    EXPECT_FALSE(m.airstrikeDone);
    run(5);
    EXPECT_TRUE(m.AllPanels[2]->activeSelf());
    EXPECT_EQ(tf::Prefs::getInt("Coins"), 500);
}

// A shell striking a truck outside the detection volume destroys nothing.
TEST_F(DemoTest, ATruckStruckOutOfViewIsNotDestroyed)
{
    Level_Manger& m = open(6);
    Demo& d = director();
    ASSERT_TRUE(d.truck1);
    d.focusedTruck = {};
    d.checkTruckDestroy();
    EXPECT_FALSE(d.oiltankDestroyed);
    run(5);
    EXPECT_FALSE(m.AllPanels[2]->activeSelf());
}

// A shell striking an oil tank wins the level and sets it burning 0.3 s later.
TEST_F(DemoTest, AStruckOilTankWinsAndBurns)
{
    Level_Manger& m = open(8);
    Demo& d = director();
    d.checkOilTankDestroy();
    EXPECT_TRUE(d.oiltankDestroyed);
    EXPECT_FALSE(shown(d.oiltankParticle));
    run(0.35f);
    EXPECT_TRUE(shown(d.oiltankParticle));
    run(4);
    EXPECT_TRUE(m.AllPanels[2]->activeSelf());
}

// The shot ends the fire cue the sighting started (the reload has nothing to pulse for), and
// after the kill nothing brings it back.
TEST_F(DemoTest, AShotEndsTheFireCue)
{
    Level_Manger& m = open(4);
    run(1);
    const tf::Animator& cue = *director().fireBtn->getComponent<tf::Animator>();
    detectEnemy& detect = *m.PlayerTank->getComponentInChildren<detectEnemy>();
    tf::GameObject& live = *tf::GameObject::findWithTag("E1");
    detect.onTriggerEnter(*live.getComponent<tf::Collider>());
    EXPECT_TRUE(cue.isInState(detectEnemy::kFireCue));
    tf::TankGun::loadingTime = 10;
    m.PlayerTank->getComponentInChildren<tf::TankGun>()->Fire();
    EXPECT_FALSE(cue.isInState(detectEnemy::kFireCue));
    hit(1);
    run(2);
    EXPECT_TRUE(EnemySlotStatics<1>::e1d);
    EXPECT_FALSE(cue.isInState(detectEnemy::kFireCue));
}

} // namespace
} // namespace game::test
