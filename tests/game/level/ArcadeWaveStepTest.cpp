#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "game/combat/Level_Completed.h"
#include "game/enemies/EbulletExplusion.h"
#include "game/enemies/EnemySlotStatics.h"
#include "game/scenes/GamePlaySceneFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Text.h"

namespace game::test {
namespace {

// The shipped battle scene at an arcade wave; the wave's rule is met by calling the step.
class ArcadeWaveStepTest : public GamePlaySceneFixture {
protected:
    Level_Manger& openWave(int level)
    {
        Level_Manger& m = open(level);
        EbulletExplusion::PHealth = 1e9f;
        run(3);
        return m;
    }

    static std::string textOf(const tf::Ref<tf::Text>& t) { return t->enabled() ? t->text : ""; }

    static bool sent(const std::string& event)
    {
        const auto& events = tf::AnalyticsService::events();
        return std::find(events.begin(), events.end(), event) != events.end();
    }
};

// The 24.5 s from wave 1 to wave 2, looked at just after each step.
TEST_F(ArcadeWaveStepTest, WinningWaveOnePaysCountsDownAndStartsWaveTwo)
{
    Level_Manger& m = openWave(51);
    const float t0 = tf::Time::time();
    const auto at = [&](float t) { run(t0 + t - tf::Time::time()); };
    m.waveNext();
    frames(1, 0.02f);
    EXPECT_TRUE(sent("LevelComplete51"));
    EXPECT_TRUE(m.winningAudio->activeSelf());
    at(2.9f);
    EXPECT_EQ(tf::Prefs::getInt("Coins"), 0);
    at(3.1f);
    EXPECT_EQ(tf::Prefs::getInt("Coins"), 1000);
    EXPECT_TRUE(m.congratsTextArcade->activeSelf());
    at(6.1f);
    EXPECT_FALSE(m.congratsTextArcade->activeSelf());
    EXPECT_EQ(m.wavecount->text, "-");
    EXPECT_EQ(m.enemycount->text, "-");
    EXPECT_EQ(textOf(m.startText), "10");
    EXPECT_TRUE(m.nextwavetext->enabled());
    at(7.1f);
    EXPECT_EQ(textOf(m.startText), "9");
    at(15.9f);
    EXPECT_EQ(textOf(m.startText), "1");
    EXPECT_TRUE(m.levels[50]->activeSelf());
    at(16.1f);
    EXPECT_EQ(textOf(m.startText), "");
    EXPECT_FALSE(m.nextwavetext->enabled());
    EXPECT_FALSE(m.winningAudio->activeSelf());
    EXPECT_FALSE(m.levels[50]->activeSelf());
    EXPECT_TRUE(m.Objectives[1]->activeSelf());
    EXPECT_TRUE(m.backPanel->activeSelf());
    at(19.1f);
    EXPECT_FALSE(m.Objectives[1]->activeSelf());
    EXPECT_TRUE(m.fadeinScreen->activeSelf());
    EXPECT_EQ(tf::Prefs::getInt("OpenedLevel"), 51);
    at(24.1f);
    EXPECT_EQ(m.wavecount->text, "2");
    EXPECT_EQ(m.openedLevel, 52);
    EXPECT_EQ(tf::Prefs::getInt("OpenedLevel"), 52);
    EXPECT_TRUE(m.levels[51]->activeSelf());
    EXPECT_EQ(Level_Completed::instance->currentLevel, 52);
    const tf::Vec3 start = m.tankPosition[51].position;
    const tf::Vec3 here = m.PlayerTank->transform().position();
    EXPECT_LT(glm::length(tf::Vec3(here.x - start.x, 0, here.z - start.z)), 0.5f);
    EXPECT_TRUE(m.fadeinScreen->activeSelf());
    at(24.7f);
    EXPECT_FALSE(m.fadeinScreen->activeSelf());
    EXPECT_TRUE(m.AllPanels[0]->activeSelf());
    EXPECT_EQ(tf::Prefs::getInt("Coins"), 1000);
}

// A pause stops the digits where they are; after resuming they go on from there.
TEST_F(ArcadeWaveStepTest, PauseFreezesTheCountdown)
{
    Level_Manger& m = openWave(51);
    const float t0 = tf::Time::time();
    m.waveNext();
    run(t0 + 8.1f - tf::Time::time());
    ASSERT_EQ(textOf(m.startText), "8");
    m.Pause();
    frames(500, 0.02f);
    EXPECT_EQ(textOf(m.startText), "8");
    EXPECT_EQ(tf::Prefs::getInt("OpenedLevel"), 51);
    m.Resume();
    run(0.5f);
    EXPECT_EQ(textOf(m.startText), "8");
    run(0.6f);
    EXPECT_EQ(textOf(m.startText), "7");
}

// Wave 19 leads into wave 20; a win in wave 20 ends the run on the level-complete panel with
// the campaign's 500 coins and no countdown. A second report of a win starts nothing more.
TEST_F(ArcadeWaveStepTest, TheLastWavesEndTheRunOnTheCompletePanel)
{
    Level_Manger& m69 = openWave(69);
    m69.waveNext();
    m69.waveNext();
    run(25);
    EXPECT_EQ(m69.openedLevel, 70);
    EXPECT_EQ(tf::Prefs::getInt("OpenedLevel"), 70);
    EXPECT_EQ(tf::Prefs::getInt("Coins"), 1000);

    Level_Manger& m70 = openWave(70);
    m70.waveNext();
    run(3.5f);
    EXPECT_FALSE(m70.startText->enabled());
    run(1);
    EXPECT_TRUE(m70.AllPanels[2]->activeSelf());
    EXPECT_EQ(tf::Prefs::getInt("Coins"), 1500);
    EXPECT_EQ(tf::Prefs::getInt("Level70"), 1);
}

// Kills of the wave before in slots the new wave brings in later (4 to 7 here) do not win the
// new wave once its first three are down; a restart then stores wave 1.
TEST_F(ArcadeWaveStepTest, AWaveIsJudgedByItsOwnKills)
{
    Level_Manger& m = openWave(51);
    for (int slot = 1; slot <= 7; ++slot) {
        *enemySlotFields(slot).dead = true;
    }
    m.waveNext();
    run(25);
    ASSERT_EQ(m.openedLevel, 52);
    run(2);
    for (int slot = 4; slot <= 7; ++slot) {
        EXPECT_FALSE(*enemySlotFields(slot).dead) << slot;
    }
    for (int slot = 1; slot <= 3; ++slot) {
        *enemySlotFields(slot).dead = true;
    }
    Level_Completed::instance->checkComplete();
    run(4);
    EXPECT_FALSE(m.winningAudio->activeSelf());
    EXPECT_EQ(tf::Prefs::getInt("Coins"), 1000);
    m.Restart();
    EXPECT_EQ(tf::Prefs::getInt("OpenedLevel"), 51);
}

} // namespace
} // namespace game::test
