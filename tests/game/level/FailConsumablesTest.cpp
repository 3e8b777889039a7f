/*
 * Covers what a player can lose, use up and buy back in battle: the flame charge, health, the loss
 * of a level and the respawn window. The tests open a level, often through openWithAds, which
 * decides whether ads are offline or pay out, and call the same methods of the level manager that
 * the buttons call. Results are read from its panels, the stored counts and a few static fields.
 * Since stores and statics outlive an opened level, loops over cases set them again each time.
 */
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/detection/detectEnemy.h"
#include "game/enemies/EbulletExplusion.h"
#include "game/enemies/EnemySlotStatics.h"
#include "game/level/Level_Manger.h"
#include "game/scenes/GamePlaySceneFixture.h"
#include "game/services/Ads_Manager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/services/AnalyticsService.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game::test {
namespace {

// An ad service with a network whose videos and ads always play to the end and pay.
class PayingAds final : public Ads_Manager {
public:
    // The single equals sign both stores true in the service's field and returns it.
    bool IsInternetConnection() override { return isInternet = true; }
    // Pays before the call returns, so a test can check the result of a video on the next line.
    void ShowRewardedVideoAd() override { Level_Manger::instance->reward(); }
    void ShowInterstitial() override
    {
        Level_Manger& m = *Level_Manger::instance;
        // The manager's two flags say what the ad was shown for. The flame is looked at first, so
        // a health reward is paid only when the flame's flag is down, and with neither set the ad
        // pays nothing.
        if (m.isflameThrowerReward) {
            m.rewardflamethrower();
        } else if (m.isHealthReward) {
            m.givingHealthReward();
        }
    }
};

class FailConsumablesTest : public GamePlaySceneFixture {
protected:
    FailConsumablesTest() { tf::Prefs::setInt("FirstTimeFire", 1); }

    // The battle with an ad service: the build's offline one, or one that always pays.
    Level_Manger& openWithAds(int level, bool paying = false)
    {
        Level_Manger& m = open(level);
        if (paying) {
            // Takes over from the scene's own service.
            Ads_Manager::Instance = {};
            tf::createObject("PayingAds").addComponent<PayingAds>();
        } else if (!Ads_Manager::Instance) {
            tf::createObject("Ads_Manager").addComponent<Ads_Manager>();
        }
        return m;
    }

    // A shell of the enemies, which the respawn is called on.
    void addEnemyShell()
    {
        tf::GameObject& shell = tf::createObject("EnemyShell");
        // The effect is assigned before the frame below, so it is in place when the component
        // first runs.
        shell.addComponent<EbulletExplusion>().explosioneffect = tf::createObject("Explosion");
        frames(1);
    }

    // Searches the whole panel and keeps the first button of that name. A missing one throws with
    // the panel's name, which tells more than a null reference would.
    static tf::Button& restartButtonOf(const tf::GameObject& panel)
    {
        tf::Button* found = nullptr;
        panel.forEachInTree(true, [&](const tf::GameObject& o) {
            if (!found && o.name() == "RestartBtn") {
                found = o.getComponent<tf::Button>().get();
            }
        });
        if (!found) {
            throw std::runtime_error("no RestartBtn on " + panel.name());
        }
        return *found;
    }

    static float fill(const Level_Manger& m) { return m.fire_Fill->fillAmount(); }
    static bool flameOn(const Level_Manger& m)
    {
        // There is one flame for each player tank, so currentPlayer has to be a valid index here.
        return m.flameParticles[std::size_t(m.currentPlayer)]->activeSelf();
    }
    static bool levelObjectOn(const Level_Manger& m)
    {
        // Levels count from 1 and the list from 0: level 8 is levels[7].
        return m.levels[std::size_t(m.openedLevel - 1)]->activeSelf();
    }
};

TEST_F(FailConsumablesTest, ReleasingKeepsTheChargeAndTheNextPressContinuesIt)
{
    tf::Prefs::setInt("firethrower", 4);
    Level_Manger& m = open(8);
    m.flameThroughClicked();
    EXPECT_TRUE(m.stopFire);
    EXPECT_TRUE(flameOn(m));
    frames(50, 0.02f); // 1 s: ten drain steps of 0.2 x 0.02
    // A step burns 0.004. The margin accepts 9 to 12 steps, 0.036 to 0.048, because the press
    // itself burns one and the last step may fall on either side of the end.
    EXPECT_NEAR(fill(m), 1 - 0.042f, 0.007f);
    m.flameThroughReleased();
    EXPECT_FALSE(m.stopFire);
    EXPECT_FALSE(flameOn(m));
    const float kept = fill(m);
    frames(50, 0.02f);
    EXPECT_EQ(fill(m), kept);
    m.flameThroughClicked();
    // The press burns one step of 0.004 at once, so the fill drops without any frame passing. The
    // bound below allows no second step, and a refilled charge would fail the first check.
    EXPECT_LT(fill(m), kept);
    EXPECT_GT(fill(m), kept - 0.0045f);
    // A charge is taken from the store when it runs empty, not when it is lit.
    EXPECT_EQ(tf::Prefs::getInt("firethrower"), 4);
}

TEST_F(FailConsumablesTest, NothingBurnsWhileTheGameIsPaused)
{
    tf::Prefs::setInt("firethrower", 1);
    Level_Manger& m = open(8);
    m.flameThroughClicked();
    const float before = fill(m);
    m.Pause();
    // The button is still held, and unpaused these 50 frames would burn about ten steps.
    frames(50, 0.02f);
    EXPECT_EQ(fill(m), before);
}

TEST_F(FailConsumablesTest, AnEmptiedChargeCostsOneAndTheLessonLevelCountsApart)
{
    struct Case {
        int level;
        int stored;
        std::vector<int> counts; // shown after each emptied charge
        int storedAfter;
    };
    // Level 8 takes its charges from the store, 4 to 3 to 2. Level 3 starts with two of its own,
    // shown as 1 and then 0, and leaves the stored 5 alone.
    const Case cases[] = {{8, 4, {3, 2}, 2}, {8, 1, {0}, 0}, {3, 5, {1, 0}, 5}};
    for (const Case& c : cases) {
        tf::Prefs::setInt("firethrower", c.stored);
        Level_Manger& m = open(c.level);
        for (int count : c.counts) {
            // Less than the 0.004 of one step, so the press empties the charge. The 12 frames then
            // give 0.24 s, enough for the following 0.1 s step to end it.
            m.fire_Fill->setFillAmount(0.001f);
            m.flameThroughClicked();
            frames(12, 0.02f);
            EXPECT_EQ(m.firevalue, count) << c.level;
            EXPECT_EQ(m.firecounttxt->text, std::to_string(count)) << c.level;
            EXPECT_FALSE(flameOn(m)) << c.level;
            // A spent charge is replaced by a full one while any are left; otherwise the fill
            // stays at zero and the refill button appears.
            EXPECT_EQ(fill(m), count > 0 ? 1.0f : 0.0f) << c.level;
            EXPECT_EQ(m.firebtnRefill->activeSelf(), count == 0) << c.level;
            // Still held, the spent charge burns nothing more.
            EXPECT_FALSE(m.stopFire) << c.level;
            // Without a release the next press would not be a new one, and the held button burns
            // nothing further.
            m.flameThroughReleased();
        }
        EXPECT_EQ(tf::Prefs::getInt("firethrower"), c.storedAfter) << c.level;
    }
}

TEST_F(FailConsumablesTest, AFullChargeLastsTheStepsItsArithmeticGives)
{
    // Each 0.1 s real-time step burns 0.2 x the frame's length: 1 / (0.2 dt) burning steps,
    // each lasting the frames that first reach 0.1 s; the step after the last one ends it.
    for (int rate : {30, 50, 60, 144}) {
        tf::Prefs::setInt("firethrower", 2);
        Level_Manger& m = open(8);
        const double dt = 1.0 / rate;
        // The press burns a step at once, using the length of the latest frame. This frame makes
        // that length the rate under test instead of the one the level was opened with.
        engine->step(dt);
        m.flameThroughClicked();
        const int steps = int(std::lround(rate / 0.2));
        const int framesPerStep = int(std::ceil(0.1 * rate - 1e-9));
        // The first step falls on the press, so the last of the burning steps comes one interval
        // early and the step that ends the charge lands on this frame. At 30 frames a second that
        // is 150 steps of 3 frames, 450; at 144 it is 720 steps of 15 frames, 10800.
        const int expected = steps * framesPerStep;
        int ended = -1;
        for (int f = 1; f <= expected + 2 * framesPerStep && ended < 0; ++f) {
            engine->step(dt);
            // The store dropping from 2 to 1 marks the end of the charge. The loop allows two more
            // steps, so a late end is reported with its frame.
            if (tf::Prefs::getInt("firethrower") == 1) {
                ended = f;
            }
        }
        EXPECT_EQ(ended, expected) << "1/" << rate << " s frames";
        m.flameThroughReleased();
    }
}

TEST_F(FailConsumablesTest, HoldingPastTheEndOfAChargeBurnsNoEnemy)
{
    // Charges left after the one in use: some, none.
    for (int stored : {3, 1}) {
        tf::Prefs::setInt("firethrower", stored);
        Level_Manger& m = open(8);
        tf::GameObject& enemy = tf::createObject("InView");
        // The tag ties the object to slot 3, whose static flame flag is read below.
        enemy.setTag("E3");
        tf::Collider& body = enemy.addComponent<tf::BoxCollider>(tf::Vec3(2));
        detectEnemy& eye = tf::createObject("Eye").addComponent<detectEnemy>();

        m.fire_Fill->setFillAmount(0.001f);
        m.flameThroughClicked();
        eye.onTriggerStay(body);
        // Shows that the eye does mark this enemy while the flame burns. Without it, the false
        // expected afterwards would prove nothing.
        ASSERT_TRUE(EnemySlotStatics<3>::isE3Flame) << stored;
        frames(12, 0.02f); // the charge runs out; the button stays held
        eye.onTriggerStay(body);
        EXPECT_FALSE(EnemySlotStatics<3>::isE3Flame) << stored;
        EXPECT_FALSE(flameOn(m)) << stored;
    }
}

TEST_F(FailConsumablesTest, PressingWithNoChargeShowsTheRefillAndNoFlame)
{
    // The lesson level's own count does not let the flame burn an empty store.
    for (int level : {8, 3}) {
        tf::Prefs::setInt("firethrower", 0);
        Level_Manger& m = openWithAds(level);
        m.flameThroughClicked();
        EXPECT_FALSE(m.stopFire) << level;
        EXPECT_FALSE(flameOn(m)) << level;
        EXPECT_TRUE(m.firebtnRefill->activeSelf()) << level;
        // The service is the offline one, so no ad is offered beside the refill; with a paying
        // network the same text is shown.
        EXPECT_FALSE(m.adtxt->activeSelf()) << level;
        EXPECT_FALSE(m.firebtn->getComponent<tf::Button>()->interactable()) << level;
    }
}

TEST_F(FailConsumablesTest, CoinsBuyOnlyWithTheFullPriceAndNeverGoNegative)
{
    struct Case {
        bool health;
        int coins;
        bool bought;
    };
    // The price is 1000 for both goods, so 999 and 1000 stand on either side of it, and 2500
    // checks that only the price is taken.
    const Case cases[] = {{false, 999, false},
                          {false, 1000, true},
                          {false, 2500, true},
                          {true, 999, false},
                          {true, 1000, true}};
    for (const Case& c : cases) {
        tf::Prefs::setInt("firethrower", 0);
        tf::Prefs::setInt("Coins", c.coins);
        Level_Manger& m = openWithAds(c.health ? 55 : 8);
        // Static, so it is set for each case. A purchase brings it to 150 and a refusal has to
        // leave it at 40.
        EbulletExplusion::PHealth = 40;
        if (c.health) {
            m.rewardHealth();
            ASSERT_TRUE(m.gethealthPanel->activeSelf());
            EXPECT_FALSE(levelObjectOn(m));
            m.gethealthviacoins();
        } else {
            m.flameThroughClicked();
            m.showFireRefillPanel();
            ASSERT_TRUE(m.fireRefillPanel->activeSelf());
            m.buyFirethrower();
        }
        // A refused purchase leaves the balance untouched, so it cannot fall below zero.
        const int left = c.bought ? c.coins - 1000 : c.coins;
        EXPECT_EQ(tf::Prefs::getInt("Coins"), left) << c.health << " " << c.coins;
        tf::GameObject& notice = c.health ? *m.notenoughtHealth : *m.coinsWarningFlame;
        EXPECT_EQ(notice.activeSelf(), !c.bought) << c.health << " " << c.coins;
        // The offer hides the level behind its panel. It comes back with the purchase, while after
        // a refusal the panel stays and the level remains hidden.
        EXPECT_EQ(levelObjectOn(m), c.bought) << c.health << " " << c.coins;
        if (c.health) {
            EXPECT_EQ(EbulletExplusion::PHealth, c.bought ? 150 : 40) << c.coins;
            EXPECT_EQ(m.gethealthPanel->activeSelf(), !c.bought) << c.coins;
        } else {
            EXPECT_EQ(tf::Prefs::getInt("firethrower"), c.bought ? 1 : 0) << c.coins;
            EXPECT_EQ(m.firecounttxt->text, c.bought ? "1" : "0") << c.coins;
            EXPECT_EQ(m.firebtnRefill->activeSelf(), !c.bought) << c.coins;
            // The bought charge burns at the next press.
            if (c.bought) {
                EXPECT_TRUE(m.firebtn->getComponent<tf::Button>()->interactable());
                m.flameThroughClicked();
                EXPECT_TRUE(flameOn(m)) << c.coins;
            }
        }
    }
}

TEST_F(FailConsumablesTest, NoticesEndOnTimeAndASecondPressDoesNotExtendThem)
{
    struct Case {
        bool health;
        float shown;
    };
    const Case cases[] = {{false, 1.2f}, {true, 1.5f}};
    for (const Case& c : cases) {
        tf::Prefs::setInt("Coins", 300);
        Level_Manger& m = openWithAds(c.health ? 55 : 8);
        auto press = [&] { c.health ? m.gethealthviacoins() : m.buyFirethrower(); };
        tf::GameObject& notice = c.health ? *m.notenoughtHealth : *m.coinsWarningFlame;
        press();
        // The second press comes 0.4 s before the notice is due to end, and the check 0.1 s after
        // that. For the flame this is 0.8 s and 1.3 s against an end at 1.2 s; a restarted notice
        // would last until 2 s.
        run(c.shown - 0.4f);
        press();
        EXPECT_TRUE(notice.activeSelf()) << c.health;
        run(0.5f);
        EXPECT_FALSE(notice.activeSelf()) << c.health;
        EXPECT_EQ(tf::Prefs::getInt("Coins"), 300);
    }
}

TEST_F(FailConsumablesTest, PaidAdsRefillTheFlameAndTheHealth)
{
    tf::Prefs::setInt("firethrower", 0);
    Level_Manger& m = openWithAds(55, true);
    m.flameThroughClicked();
    EXPECT_TRUE(m.adtxt->activeSelf());
    m.showFireRefillPanel();
    EXPECT_TRUE(m.Adtxtfire->activeSelf());
    // With a network the refill goes straight to the ad, so the panel with the coin offer is
    // skipped and only the notice shows for about a second.
    EXPECT_FALSE(m.fireRefillPanel->activeSelf());
    run(1.05f);
    EXPECT_FALSE(m.Adtxtfire->activeSelf());
    EXPECT_EQ(tf::Prefs::getInt("firethrower"), 1);
    EXPECT_EQ(fill(m), 1);
    EXPECT_FALSE(m.firebtnRefill->activeSelf());
    EXPECT_EQ(tf::AnalyticsService::events().back(), "GetFireByAds");

    EbulletExplusion::PHealth = 40;
    // Switched on by hand so that the reward can be seen to take it away.
    m.AdHealth->setActive(true);
    m.rewardHealth();
    // The ad route leaves the level in view, unlike the coin panel, which hides it.
    EXPECT_TRUE(levelObjectOn(m));
    run(1.05f);
    EXPECT_TRUE(m.isHealthReward);
    // The flame's flag was raised by the first ad. It has to be down by now, or the service would
    // pay for a flame a second time; the stored count of 1 below confirms that it did not.
    EXPECT_FALSE(m.isflameThrowerReward);
    EXPECT_EQ(EbulletExplusion::PHealth, 150);
    EXPECT_FALSE(m.AdHealth->activeSelf());
    EXPECT_TRUE(levelObjectOn(m));
    EXPECT_EQ(tf::Prefs::getInt("firethrower"), 1);
}

TEST_F(FailConsumablesTest, FailShowsTheDefeatThenTheFailPanelAndRestartReplays)
{
    tf::Prefs::setInt("firethrower", 2);
    Level_Manger& m = openWithAds(9);
    // The level is lost with the flame burning, to show that the loss puts it out.
    m.flameThroughClicked();
    ASSERT_TRUE(m.stopFire);
    m.callFail();
    EXPECT_TRUE(m.levelFailed);
    EXPECT_TRUE(m.defeatPanel->activeSelf());
    EXPECT_FALSE(m.stopFire);
    // The fail panel is due 1.2 s after the loss, between the checks at 1.1 s and 1.25 s.
    run(1.1f);
    EXPECT_FALSE(m.AllPanels[3]->activeSelf());
    run(0.15f);
    EXPECT_TRUE(m.AllPanels[3]->activeSelf());
    EXPECT_FALSE(m.defeatPanel->activeSelf());
    EXPECT_FALSE(m.AllPanels[0]->activeSelf());
    EXPECT_FALSE(m.PlayerTank->activeSelf());
    EXPECT_FALSE(levelObjectOn(m));
    EXPECT_EQ(tf::AnalyticsService::events().back(), "LevelFail9");
    // A second loss changes nothing.
    m.callFail();
    run(1.3f);
    EXPECT_EQ(tf::AnalyticsService::events().back(), "LevelFail9");

    // This reference turns empty once the manager is destroyed, which shows that the restart built
    // a new one. From then on m must not be used, so the last checks go through the static
    // instance.
    const tf::Ref<Level_Manger> failed(&m);
    restartButtonOf(*m.AllPanels[3]).click();
    frames(2);
    ASSERT_FALSE(failed);
    EXPECT_EQ(Level_Manger::instance->openedLevel, 9);
    EXPECT_FALSE(Level_Manger::instance->isFailed);
}

TEST_F(FailConsumablesTest, ALossAfterTheWinOpensNoFailPanel)
{
    Level_Manger& m = open(9);
    m.levelCompleted = true;
    m.callFail();
    // Longer than the 1.2 s a fail panel takes, so one that was merely delayed would be seen.
    run(1.5f);
    EXPECT_FALSE(m.isFailed);
    EXPECT_FALSE(m.defeatPanel->activeSelf());
    EXPECT_FALSE(m.AllPanels[3]->activeSelf());
}

TEST_F(FailConsumablesTest, RespawnWindowTimesOutAfterFiveSecondsUnlessTheTankCameBack)
{
    struct Case {
        bool respawned;
        bool failed;
    };
    // The window closes after five seconds in both cases. What differs is whether that counts as a
    // loss, which depends on isNotFail.
    const Case cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        Level_Manger& m = openWithAds(56);
        *enemySlotFields(2).flame = true;
        m.showRespawnPanel();
        EXPECT_TRUE(m.respwanPanel->activeSelf());
        EXPECT_FALSE(levelObjectOn(m));
        // Opening the window puts out a flame already marked on an enemy.
        EXPECT_FALSE(*enemySlotFields(2).flame);
        // Set directly in place of a real respawn, and only after the window is open, so it is the
        // value found when the time runs out.
        Level_Manger::isNotFail = c.respawned;
        run(4.9f);
        EXPECT_TRUE(m.respwanPanel->activeSelf()) << c.respawned;
        EXPECT_FALSE(m.isFailed) << c.respawned;
        run(0.15f);
        EXPECT_FALSE(m.respwanPanel->activeSelf()) << c.respawned;
        EXPECT_EQ(m.isFailed, c.failed) << c.respawned;
    }
}

TEST_F(FailConsumablesTest, RespawnWindowOutcomes)
{
    struct Case {
        const char* choice;
        bool paying;
        bool failedAtOnce;
    };
    // Without a network the video is refused at once, like closing the window.
    const Case cases[] = {{"close", false, true}, {"video", false, true}, {"video", true, false}};
    for (const Case& c : cases) {
        const std::string choice = c.choice;
        Level_Manger& m = openWithAds(53, c.paying);
        addEnemyShell();
        // Static, and left true by a respawn, so it is cleared before each window opens.
        Level_Manger::isNotFail = false;
        m.showRespawnPanel();
        if (choice == "close") {
            m.closeRespawnPanel();
        } else {
            m.callAdsMAnagerReward();
            // The request is noted even when the video is refused, so this flag alone does not
            // mean that a respawn was paid.
            EXPECT_TRUE(m.isRespawnReward) << choice;
        }
        EXPECT_EQ(m.isFailed, c.failedAtOnce) << choice << c.paying;
        if (c.failedAtOnce) {
            // A refusal runs the normal loss, so its panel needs the same 1.2 s.
            run(1.3f);
            EXPECT_TRUE(m.AllPanels[3]->activeSelf()) << choice;
            EXPECT_FALSE(m.respwanPanel->activeSelf()) << choice;
        }
        if (!c.failedAtOnce) {
            // The paying service rewards within the request, so the tank is back with full health
            // before any frame has run.
            EXPECT_FALSE(m.respwanPanel->activeSelf());
            EXPECT_TRUE(Level_Manger::isNotFail);
            EXPECT_TRUE(levelObjectOn(m));
            EXPECT_EQ(EbulletExplusion::PHealth, 150);
            // The pending time-out was cancelled with the request.
            run(5.2f);
            EXPECT_FALSE(m.isFailed);
        }
    }
}

TEST_F(FailConsumablesTest, ShotPulseRunsForOneAndAHalfSeconds)
{
    Level_Manger& m = open(8);
    if (!m.firefillbtn->getComponent<tf::Animator>()) {
        m.firefillbtn->addComponent<tf::Animator>();
    }
    tf::Animator& pulse = *m.firefillbtn->getComponent<tf::Animator>();
    // Turned off first, so that finding it enabled can only come from fireAnim. The pulse is then
    // checked at 1.4 s and 1.55 s, on either side of its end.
    pulse.setEnabled(false);
    m.fireAnim();
    EXPECT_TRUE(pulse.enabled());
    run(1.4f);
    EXPECT_TRUE(pulse.enabled());
    run(0.15f);
    EXPECT_FALSE(pulse.enabled());
}

} // namespace
} // namespace game::test
