/*
 * Plays the win sequence in the battle scene on simulated time, from the kill that meets a level's
 * rule to the reward and the completion panel. Most tests open a level with play, mark slots dead,
 * call checkComplete on the completion component and let the clock run, then read the panels and
 * the stored coins and level marks. Times are taken from the start of a sequence through runUntil,
 * so the checks do not drift as runs add up. The later tests cover the gate opening and the
 * objects built for the component.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "game/audio/soundManager.h"
#include "game/combat/Level_Completed.h"
#include "game/combat/TankProjectile.h"
#include "game/enemies/EnemySlotStatics.h"
#include "game/level/Level_Manger.h"
#include "game/scenes/CompletionObjects.h"
#include "game/scenes/GamePlaySceneFixture.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/kits/MiniMap.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/AnalyticsService.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace game::test {
namespace {

// The shipped battle scene, where the completion component has every reference it uses.
class CompletionSequenceTest : public GamePlaySceneFixture {
protected:
    // Opens the level and plays past the loading phase, so music and minimap are on.
    Level_Manger& play(int level)
    {
        Level_Manger& m = open(level);
        run(3);
        return m;
    }

    // Goes through the static instance, so a level has to be open before it is called.
    static Level_Completed& completion() { return *Level_Completed::instance; }

    // Runs until `at` seconds of game time after `from`.
    void runUntil(double from, double at) { run(float(from + at - tf::Time::timeAsDouble())); }

    static bool analyticsSent(const std::string& event)
    {
        const auto& events = tf::AnalyticsService::events();
        return std::find(events.begin(), events.end(), event) != events.end();
    }

    // Only sets the flags. Nothing looks at the rule until the test calls checkComplete, unlike a
    // shell strike, which does both. Slots count from 1.
    static void killSlots(int count)
    {
        for (int slot = 1; slot <= count; ++slot) {
            *enemySlotFields(slot).dead = true;
        }
    }
};

TEST_F(CompletionSequenceTest, AKillThatMeetsTheRuleRunsTheSequenceToThePanelInFourSeconds)
{
    Level_Manger& m = play(1);
    tf::GameObject& hud = *m.AllPanels[0];
    tf::GameObject& completePanel = *m.AllPanels[2];
    tf::GameObject& victoryEffect = *m.victoryEffects[0];
    tf::GameObject& victoryPanel = *completion().victoryPanel;
    tf::GameObject& music = *soundManager::instance->gameplayBG;
    ASSERT_TRUE(music.activeSelf());

    // The player's shell strikes slot 1; its own update destroys the enemy and checks.
    TankProjectile::targeted(1) = true;
    // One frame is enough for the strike, the kill and the check. The start time is read after it,
    // because the sequence begins within that frame.
    frames(1, 0.02f);
    const double t0 = tf::Time::timeAsDouble();
    ASSERT_TRUE(*enemySlotFields(1).dead);
    EXPECT_TRUE(m.levelCompleted);
    EXPECT_FALSE(hud.activeSelf());
    EXPECT_TRUE(m.hidePanel->activeSelf());

    // The steps come at 1.2 s (effect), 1.7 s (victory panel), 2.5 s (music off) and 4.0 s
    // (completion panel), the running sums of the four waits. Each is checked 0.1 s before and 0.1
    // s after it is due.
    runUntil(t0, 1.1);
    EXPECT_FALSE(victoryEffect.activeSelf());
    runUntil(t0, 1.3);
    EXPECT_TRUE(victoryEffect.activeSelf());
    runUntil(t0, 1.6);
    EXPECT_FALSE(victoryPanel.activeSelf());
    runUntil(t0, 1.8);
    EXPECT_TRUE(victoryPanel.activeSelf());
    runUntil(t0, 2.4);
    EXPECT_TRUE(music.activeSelf());
    runUntil(t0, 2.6);
    EXPECT_FALSE(music.activeSelf());
    runUntil(t0, 3.9);
    EXPECT_FALSE(completePanel.activeSelf());
    // The reward and the level mark are stored together with the panel, not when the rule is met,
    // so just before the fourth second there is nothing in the store.
    EXPECT_EQ(tf::Prefs::getInt("Coins"), 0);
    EXPECT_FALSE(tf::Prefs::hasKey("Level1"));

    runUntil(t0, 4.1);
    EXPECT_TRUE(completePanel.activeSelf());
    EXPECT_EQ(tf::Prefs::getInt("Coins"), 500);
    EXPECT_EQ(tf::Prefs::getInt("Level1"), 1);
    EXPECT_EQ(m.Moneytext->text, "500");
    EXPECT_FALSE(m.PlayerTank->activeSelf());
    EXPECT_FALSE(m.mainCamParent->activeSelf());
    EXPECT_FALSE(victoryPanel.activeSelf());
    EXPECT_FALSE(m.map->gameObject().activeSelf());
    EXPECT_TRUE(m.adsPanel->activeSelf());
    EXPECT_TRUE(analyticsSent("LevelComplete1"));
}

// Each wait is rounded up to whole frames by itself, so the sum can exceed four seconds' worth. At
// 144 frames a second the waits take 173, 72, 116 and 216 frames, 577 in all, where a single wait
// of 4 s would take 576.
TEST_F(CompletionSequenceTest, ThePanelComesOnTheFrameItsFourWaitsAddUpTo)
{
    // Waits of 1.2, 0.5, 0.8 and 1.5 s, each ending on the first frame that reaches it.
    for (int rate : {30, 50, 60, 144}) {
        Level_Manger& m = play(1);
        const double dt = 1.0 / rate;
        int expected = 0;
        for (double wait : {1.2, 0.5, 0.8, 1.5}) {
            // The tiny subtraction keeps a product that rounding has put just above a whole number
            // from costing an extra frame: 1.2 s at 30 frames a second must count as 36, not 37.
            expected += int(std::ceil(wait * rate - 1e-9));
        }
        TankProjectile::targeted(1) = true;
        // This step starts the sequence and is not counted; the first wait begins with the next
        // one.
        engine->step(dt);
        ASSERT_TRUE(m.levelCompleted) << rate;
        int shown = -1;
        // Going ten frames past the expected one lets a late panel be reported with its real frame
        // number. A result of -1 means that it did not come in that span.
        for (int f = 1; f <= expected + 10 && shown < 0; ++f) {
            engine->step(dt);
            if (m.AllPanels[2]->activeSelf()) {
                shown = f;
            }
        }
        EXPECT_EQ(shown, expected) << "1/" << rate << " s frames";
        EXPECT_EQ(tf::Prefs::getInt("Level1"), 1) << rate;
    }
}

TEST_F(CompletionSequenceTest, ThePanelsButtonsTakeThePointerOverTheCover)
{
    play(1);
    // Starts the sequence directly, without a rule or any kills; 4.2 s is just past the moment the
    // panel appears.
    completion().complete();
    run(4.2f);
    for (const char* name : {"NextBtn", "RestartBtn", "HomeBtn"}) {
        tf::GameObject* button = nullptr;
        Level_Manger::instance->AllPanels[2]->forEachInTree(false, [&](const tf::GameObject& o) {
            if (o.name() == name) {
                button = const_cast<tf::GameObject*>(&o);
            }
        });
        ASSERT_NE(button, nullptr) << name;
        const tf::Vec2 screen = tf::UiSystem::get().screenSize();
        const tf::Rect2D r = button->getComponent<tf::RectTransform>()->screenRect(int(screen.x),
                                                                                   int(screen.y));
        // Aims at the middle of the button's rectangle on screen. The receiver has to be the
        // button itself, so a cover lying above the panel and taking the touch would fail here.
        const tf::UiHit hit = tf::UiSystem::get().raycast({r.x + r.w / 2, r.y + r.h / 2});
        EXPECT_EQ(hit.receiver, button->getComponent<tf::Button>().get())
            << name << " under " << (hit.graphic ? hit.graphic->gameObject().name() : "nothing");
    }
    // The cover keeps touches off the battle without hiding the victory behind it.
    EXPECT_TRUE(Level_Manger::instance->hidePanel->activeSelf());
    EXPECT_EQ(Level_Manger::instance->hidePanel->getComponent<tf::Image>()->color.a, 0.0f);
}

TEST_F(CompletionSequenceTest, TheRewardAddsToTheBalanceAndMarksTheLevelPlayed)
{
    Level_Manger& m = play(12);
    // Stored after the level has opened, so a total of 1750 shows that the 500 is added to the
    // balance held when the reward is paid, not to one read at opening.
    tf::Prefs::setInt("Coins", 1250);
    completion().complete();
    run(4.2f);
    EXPECT_EQ(tf::Prefs::getInt("Coins"), 1750);
    EXPECT_EQ(m.Moneytext->text, "1750");
    EXPECT_EQ(tf::Prefs::getInt("Level12"), 1);
    EXPECT_FALSE(tf::Prefs::hasKey("Level13"));
}

TEST_F(CompletionSequenceTest, CheckAppliesTheRowOfTheLevelPlayed)
{
    struct Case {
        int level;
        int deadSlots;
        bool completes;
    };
    // Level 43 needs two slots and both its neighbours three. The order counts as well: 44 follows
    // a case that left slot 3 dead, so it stays open only if opening a level clears the dead
    // flags.
    const Case cases[] = {{43, 2, true}, {42, 2, false}, {42, 3, true}, {44, 2, false}};
    for (const Case& c : cases) {
        Level_Manger& m = play(c.level);
        killSlots(c.deadSlots);
        completion().checkComplete();
        // The flag is set within the check itself, while the panel has to wait for the whole
        // sequence.
        EXPECT_EQ(m.levelCompleted, c.completes) << "level " << c.level;
        run(4.2f);
        EXPECT_EQ(m.AllPanels[2]->activeSelf(), c.completes) << "level " << c.level;
        EXPECT_EQ(tf::Prefs::getInt("Level" + std::to_string(c.level)), c.completes ? 1 : 0);
        // Gives the next case a new store, so coins and level marks from this one cannot reach it.
        tf::Prefs::installInMemory();
    }
}

TEST_F(CompletionSequenceTest, AFailedLevelShowsNoCompletion)
{
    Level_Manger& m = play(2);
    m.levelFailed = true;
    // Two dead slots meet the rule of level 2, so only the failed flag can be what holds the
    // completion back.
    killSlots(2);
    completion().checkComplete();
    run(5);
    EXPECT_FALSE(m.levelCompleted);
    EXPECT_FALSE(m.AllPanels[2]->activeSelf());
    EXPECT_FALSE(completion().victoryPanel->activeSelf());
    EXPECT_TRUE(m.AllPanels[0]->activeSelf());
    EXPECT_EQ(tf::Prefs::getInt("Coins"), 0);
    EXPECT_FALSE(tf::Prefs::hasKey("Level2"));
}

TEST_F(CompletionSequenceTest, ASecondCheckDuringTheSequencePaysOnce)
{
    play(2);
    killSlots(2);
    completion().checkComplete();
    run(1);
    // At 1 s the sequence is still in its first wait of 1.2 s. A second sequence started here
    // would end at 5 s, inside the 6 s played, and bring the coins to 1000.
    completion().checkComplete();
    run(5);
    EXPECT_EQ(tf::Prefs::getInt("Coins"), 500);
}

TEST_F(CompletionSequenceTest, TheLastWaveEndsTheRunWithTheCompletion)
{
    Level_Manger& m = play(70);
    tf::Prefs::setInt("Coins", 19000);
    // The same ten kills as in the test for level 60 below, but the rule of level 70 ends in a
    // completion instead of a next wave.
    killSlots(10);
    completion().checkComplete();
    run(4.2f);
    EXPECT_TRUE(m.AllPanels[2]->activeSelf());
    EXPECT_EQ(tf::Prefs::getInt("Coins"), 19500);
    EXPECT_EQ(tf::Prefs::getInt("Level70"), 1);
}

TEST_F(CompletionSequenceTest, AnEarlierWaveDoesNotComplete)
{
    Level_Manger& m = play(60);
    killSlots(10);
    completion().checkComplete();
    // Long enough for a sequence started by mistake to have shown its panel.
    run(4.2f);
    EXPECT_FALSE(m.levelCompleted);
    EXPECT_FALSE(m.AllPanels[2]->activeSelf());
}

TEST_F(CompletionSequenceTest, PauseFreezesTheSequence)
{
    Level_Manger& m = play(1);
    killSlots(1);
    completion().checkComplete();
    run(2);
    tf::Time::setTimeScale(0);
    // Ten seconds of frames pass with the game clock stopped. The sequence is 2 s in and has 2 s
    // left, so the panel would be up if its waits counted real time.
    frames(200, 0.05f);
    EXPECT_FALSE(m.AllPanels[2]->activeSelf());
    tf::Time::setTimeScale(1);
    // Together with the 2 s before the pause this makes 4.2 s of game time, just past the end of
    // the sequence.
    run(2.2f);
    EXPECT_TRUE(m.AllPanels[2]->activeSelf());
}

TEST_F(CompletionSequenceTest, GateOpensWithThePlayerHeldThenClearsTheFirstFiveKills)
{
    Level_Manger& m = play(1);
    tf::GameObject& gateObject = tf::createObject("Gate");
    gateObject.setTag("Gate");
    tf::Animator& animator = gateObject.addComponent<tf::Animator>();
    animator.addState("Closed", std::make_shared<tf::AnimationClip>("Closed"));
    // The state is found by its name, so this odd spelling has to match the one the component
    // plays.
    animator.addState("GAte animaton", std::make_shared<tf::AnimationClip>("GAte animaton"));
    completion().gate = animator;
    // One more than the opening clears, so that slot 6 can show where the clearing stops.
    killSlots(6);
    tf::Rigidbody& body = *m.PlayerTank->getComponent<tf::Rigidbody>();
    tf::GameObject& hud = *m.AllPanels[0];

    const double t0 = tf::Time::timeAsDouble();
    completion().startGateOpen();
    EXPECT_FALSE(hud.activeSelf());
    // The opening has two moments: after 2 s the gate moves, its tag changes and the player is
    // held; 6.5 s later, at 8.5 s, the player is released and the HUD returns. The HUD alone goes
    // at the very start.
    runUntil(t0, 1.9);
    EXPECT_FALSE(body.isKinematic());
    EXPECT_TRUE(gateObject.compareTag("Gate"));
    runUntil(t0, 2.1);
    EXPECT_TRUE(animator.isInState("GAte animaton"));
    EXPECT_TRUE(gateObject.compareTag("Walls"));
    EXPECT_TRUE(completion().DestroyInformation->activeSelf());
    EXPECT_TRUE(body.isKinematic());
    runUntil(t0, 8.4);
    EXPECT_FALSE(hud.activeSelf());
    EXPECT_FALSE(Level_Completed::GO);
    runUntil(t0, 8.6);
    EXPECT_TRUE(hud.activeSelf());
    EXPECT_FALSE(body.isKinematic());
    EXPECT_TRUE(Level_Completed::GO);
    for (int slot = 1; slot <= 5; ++slot) {
        EXPECT_FALSE(*enemySlotFields(slot).dead) << "slot " << slot;
    }
    EXPECT_TRUE(*enemySlotFields(6).dead);
}

TEST_F(CompletionSequenceTest, AGateOpenedInOneLevelIsShutInTheNext)
{
    play(1);
    Level_Completed::GO = true;
    open(2);
    EXPECT_FALSE(Level_Completed::GO);
}

TEST_F(CompletionSequenceTest, EveryLevelGateGetsItsOpeningState)
{
    tf::Engine::BuildScope build;
    tf::GameObject& canvas = tf::createObject("Canvas");
    tf::GameObject& level = tf::createObject("Level09");
    tf::GameObject& gate = level.addChild("Gate");
    gate.setTag("Gate");
    level.addChild("Truck").setTag("Truck");
    Level_Completed& c = tf::createObject("Completion").addComponent<Level_Completed>();
    // The builder picks gates by tag among the children of the levels it is given. The truck is
    // there to show that other children get no animator.
    buildCompletionObjects(canvas, c, {&level});
    ASSERT_TRUE(gate.getComponent<tf::Animator>());
    EXPECT_TRUE(gate.getComponent<tf::Animator>()->hasState("GAte animaton"));
    // The truck was added second, so it is child 1.
    EXPECT_FALSE(level.children()[1]->getComponent<tf::Animator>());
    // These three must start hidden, since the sequences are what switch them on.
    EXPECT_FALSE(c.victoryPanel->activeSelf());
    EXPECT_FALSE(c.nextEnemyMessage->activeSelf());
    EXPECT_FALSE(c.DestroyInformation->activeSelf());
}

} // namespace
} // namespace game::test
