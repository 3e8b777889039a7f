/*
 * Opens battle levels one after another and checks the state the level controller leaves behind:
 * scenery, sky, health bars, flame charges, start pose, HUD and analytics. The fixture's open()
 * returns the controller, whose public fields the tests read next to engine-wide state such as
 * RenderSettings and Prefs. Values stored before open() are the input of the opening; values
 * written after it act on the running level. Timed effects are reached by advancing the clock with
 * run(). A reference returned by open() is used only until the next open() call.
 */
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "game/audio/soundManager.h"
#include "game/data/EnvironmentData.h"
#include "game/data/GameData.h"
#include "game/enemies/EbulletExplusion.h"
#include "game/level/Level_Manger.h"
#include "game/scenes/GamePlaySceneFixture.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/kits/ChaseCamera.h"
#include "platform/kits/FloatingLabel.h"
#include "platform/kits/MiniMap.h"
#include "platform/kits/TankGun.h"
#include "platform/render/RenderSettings.h"
#include "platform/services/AnalyticsService.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game::test {
namespace {

using LevelManagerTest = GamePlaySceneFixture;

// The environment copy the controller placed, by the template's name.
std::string placedEnvironment()
{
    // The first name found wins, so with two environments in the scene only the earlier one in
    // this list would be reported. With no match the result is "none", which makes a failed
    // comparison readable.
    for (const char* name : {"Env_city(Clone)", "Env_snow(Clone)", "Env_arcade(Clone)"}) {
        if (tf::GameObject::find(name)) {
            return name;
        }
    }
    return "none";
}

TEST_F(LevelManagerTest, EnvironmentFollowsTheLevelTable)
{
    struct Case {
        int level;
        const char* environment;
        bool fog;
    };
    // The boundaries of the table, where a rule by ranges would go wrong.
    const Case cases[] = {
        {1, "Env_city(Clone)", false},    {10, "Env_city(Clone)", false},
        {11, "Env_snow(Clone)", true},    {20, "Env_snow(Clone)", true},
        {21, "Env_city(Clone)", false},   {32, "Env_city(Clone)", false},
        {33, "Env_snow(Clone)", true},    {37, "Env_city(Clone)", false},
        {38, "Env_snow(Clone)", true},    {49, "Env_snow(Clone)", true},
        {50, "Env_city(Clone)", false},   {51, "Env_arcade(Clone)", false},
        {70, "Env_arcade(Clone)", false},
    };
    for (const Case& c : cases) {
        // Fog starts as the opposite of the expected value, so a match proves that opening the
        // level wrote it. Level 11 expects fog and therefore starts with fog off.
        tf::RenderSettings::fog = !c.fog;
        Level_Manger& m = open(c.level);
        EXPECT_EQ(placedEnvironment(), c.environment) << "level " << c.level;
        // For the arcade rows, 51 and 70, only the environment is compared; their fog column is
        // not read by the checks.
        if (c.level <= 50) {
            EXPECT_EQ(tf::RenderSettings::fog, c.fog) << "level " << c.level;
            EXPECT_EQ(m.snowParticle->activeSelf(), c.fog) << "level " << c.level;
        }
    }
}

TEST_F(LevelManagerTest, SnowSkyAndAmbientComeFromTheSceneReferences)
{
    // The expected values are read from the controller's own scene references, so retuning the
    // snow colours or position in the scene does not break the test.
    Level_Manger& m = open(11);
    EXPECT_EQ(tf::RenderSettings::ambientLight, m.snowColor);
    EXPECT_EQ(tf::RenderSettings::sky.top, m.snowSky.top);
    EXPECT_EQ(tf::GameObject::find("Env_snow(Clone)")->transform().position(),
              m.snowPosition.position);
}

TEST_F(LevelManagerTest, EachEnvironmentShowsItsOwnSkyFogAndAmbient)
{
    const GameData& data = *battleData();
    // The arcade keeps the scene's own look, which must be the arcade's, not the engine's.
    const std::pair<int, EnvironmentKind> cases[] = {{1, EnvironmentKind::City},
                                                     {11, EnvironmentKind::Snow},
                                                     {55, EnvironmentKind::Arcade},
                                                     {12, EnvironmentKind::Snow}};
    // The order matters. Level 55 opens straight after snow level 11, so snow fog or sky left over
    // in the shared RenderSettings would show up as a mismatch.
    for (const auto& [level, kind] : cases) {
        open(level);
        const EnvironmentData& env = data.environment(kind);
        EXPECT_EQ(tf::RenderSettings::sky.top, env.sky.top) << level;
        EXPECT_EQ(tf::RenderSettings::sky.horizon, env.sky.horizon) << level;
        EXPECT_EQ(tf::RenderSettings::ambientLight, env.ambient) << level;
        EXPECT_EQ(tf::RenderSettings::fog, env.fog.enabled) << level;
        // Colour and density are compared only for an environment with fog enabled.
        if (env.fog.enabled) {
            EXPECT_EQ(tf::RenderSettings::fogColor, env.fog.colour) << level;
            EXPECT_FLOAT_EQ(tf::RenderSettings::fogDensity, env.fog.density) << level;
        }
    }
}

TEST_F(LevelManagerTest, DoubleHealthStartsAt200AndRaisesOnlyTheArcadeBar)
{
    struct Case {
        int doubleHealth;
        float health;
        float arcadeMax;
    };
    // A flag holding 2 is not set.
    const Case cases[] = {{0, 150, 150}, {1, 200, 200}, {2, 150, 150}};
    for (const Case& c : cases) {
        // The flag has to be stored before open(), because health and bar limits are expected to
        // be ready as soon as the level is open.
        tf::Prefs::setInt("DoubleHealth", c.doubleHealth);
        Level_Manger& m = open(55);
        EXPECT_EQ(EbulletExplusion::PHealth, c.health) << c.doubleHealth;
        EXPECT_EQ(m.phealthsliderArcadeMode->maxValue(), c.arcadeMax) << c.doubleHealth;
        // This bar keeps its maximum of 150 even when health starts at 200, so only the arcade
        // bar's value is compared with the health.
        EXPECT_EQ(m.phealthslider->maxValue(), 150) << c.doubleHealth;
        EXPECT_EQ(m.phealthsliderArcadeMode->value(), c.health) << c.doubleHealth;
    }
}

TEST_F(LevelManagerTest, FlamethrowerGrantHappensOnceEvenWhenTheCountLaterReachesZero)
{
    open(4);
    EXPECT_EQ(tf::Prefs::getInt("firethrower"), 2);
    EXPECT_EQ(tf::Prefs::getInt("FirstTimeFire"), 1);
    // Emptying the store while FirstTimeFire stays 1 separates the two possible rules: a grant
    // tied to an empty count would give 2 again, a grant tied to the flag leaves 0.
    tf::Prefs::setInt("firethrower", 0);
    Level_Manger& m = open(4);
    EXPECT_EQ(tf::Prefs::getInt("firethrower"), 0);
    EXPECT_EQ(m.firevalue, 0);
    EXPECT_EQ(m.firecounttxt->text, "0");
}

TEST_F(LevelManagerTest, LevelThreeCountsTwoChargesWhileTheTextShowsTheStore)
{
    // With the first-time flag already set no grant is made, so the 5 stored on the next line is
    // what the level finds.
    tf::Prefs::setInt("FirstTimeFire", 1);
    tf::Prefs::setInt("firethrower", 5);
    Level_Manger& lesson = open(3);
    EXPECT_EQ(lesson.firevalue, 2);
    EXPECT_EQ(lesson.firecounttxt->text, "5");
    // Level 4 still reads 5, which shows that level 3 kept its count of 2 to itself and did not
    // write it to the store.
    Level_Manger& other = open(4);
    EXPECT_EQ(other.firevalue, 5);
}

TEST_F(LevelManagerTest, PlayerTankTakesTheLevelsStartPoseAndOnlyItsLevelObjectRuns)
{
    // Levels count from 1 and the arrays from 0, so level 9 uses entry 8 of both tankPosition and
    // levels. The second argument picks the tank by its index.
    Level_Manger& m = open(9, 1);
    ASSERT_EQ(m.currentPlayer, 1);
    EXPECT_TRUE(m.playerTanks[1]->activeSelf());
    EXPECT_FALSE(m.playerTanks[0]->activeSelf());
    const tf::Vec3 at = m.PlayerTank->transform().position();
    // Only x, z and yaw are compared, with a little room for movement; the height is left out.
    EXPECT_NEAR(at.x, m.tankPosition[8].position.x, 0.2f);
    EXPECT_NEAR(at.z, m.tankPosition[8].position.z, 0.2f);
    EXPECT_NEAR(m.PlayerTank->transform().eulerAngles().y, m.tankPosition[8].yaw, 1.0f);
    for (std::size_t i = 0; i < m.levels.size(); ++i) {
        EXPECT_EQ(m.levels[i]->activeSelf(), i == 8) << "level object " << i + 1;
    }
    EXPECT_EQ(m.Main_Camera->target.get(), m.PlayerTank.get());
    EXPECT_EQ(m.map->target.get(), m.PlayerTank.get());
    EXPECT_EQ(m.scene1, "GamePlay");
}

TEST_F(LevelManagerTest, HudTakesItsCampaignOrArcadeForm)
{
    struct Case {
        int level;
        bool arcade;
        const char* wave;
    };
    // The wave number is the level minus 50: 51 shows "1" and 57 shows "7". A campaign level shows
    // "0".
    const Case cases[] = {{50, false, "0"}, {51, true, "1"}, {57, true, "7"}};
    for (const Case& c : cases) {
        Level_Manger& m = open(c.level);
        EXPECT_EQ(m.slider1->activeSelf(), !c.arcade) << c.level;
        EXPECT_EQ(m.slider2->activeSelf(), c.arcade) << c.level;
        EXPECT_EQ(m.wavetext->activeSelf(), c.arcade) << c.level;
        EXPECT_EQ(m.enemytext->activeSelf(), c.arcade) << c.level;
        EXPECT_EQ(m.wavecount->text, c.wave) << c.level;
    }
}

TEST_F(LevelManagerTest, LoadingEndsAfterOneSecondAndTheMapComesOnAfterAnother1_5)
{
    Level_Manger& m = open(1);
    EXPECT_TRUE(m.loadingPanel->activeSelf());
    EXPECT_FALSE(m.map->gameObject().activeSelf());
    run(1.0f);
    EXPECT_FALSE(m.loadingPanel->activeSelf());
    EXPECT_TRUE(soundManager::instance->gameplayBG->activeSelf());
    EXPECT_FALSE(soundManager::instance->backgroundMusic->activeSelf());
    EXPECT_FALSE(m.map->gameObject().activeSelf());
    // The two runs add up to 2.6 seconds, just past the 1 + 1.5 seconds at which the map is due.
    run(1.6f);
    EXPECT_TRUE(m.map->gameObject().activeSelf());
    EXPECT_TRUE(m.map->enabled());
}

TEST_F(LevelManagerTest, BarsFollowPlayerHealthAndTheReloadRingTheGunClock)
{
    Level_Manger& m = open(12);
    EbulletExplusion::PHealth = 95;
    tf::TankGun::loadingTime = 1.5f;
    // Calling update() directly copies the values just written without stepping the engine, which
    // could change the gun clock first.
    m.update();
    EXPECT_EQ(m.phealthslider->value(), 95);
    EXPECT_EQ(m.phealthsliderArcadeMode->value(), 95);
    EXPECT_NEAR(m.reloadimage->fillAmount(), 0.5f, 1e-5f);
}

TEST_F(LevelManagerTest, HidingTheHudLeavesLabelsAloneUpToLevelTen)
{
    struct Case {
        int level;
        bool labelsFollow;
    };
    const Case cases[] = {{1, false}, {10, false}, {11, true}, {55, true}};
    for (const Case& c : cases) {
        Level_Manger& m = open(c.level);
        // An empty list would let the label loops below pass without checking a single label.
        ASSERT_FALSE(m.aboveArrows.empty()) << c.level;
        m.hideonPause();
        EXPECT_FALSE(m.AllPanels[0]->activeSelf());
        EXPECT_FALSE(m.map->gameObject().activeSelf());
        for (const auto& label : m.aboveArrows) {
            // Where labels follow the HUD they are switched off with it; up to level 10 they stay
            // enabled while the panel and map disappear.
            EXPECT_EQ(label->enabled(), !c.labelsFollow) << c.level;
        }
        m.showonResume();
        EXPECT_TRUE(m.AllPanels[0]->activeSelf());
        EXPECT_TRUE(m.map->gameObject().activeSelf());
        for (const auto& label : m.aboveArrows) {
            EXPECT_TRUE(label->enabled()) << c.level;
        }
    }
}

TEST_F(LevelManagerTest, KillMarkerReappearsHalfASecondAfterEachKill)
{
    Level_Manger& m = open(1);
    m.playSkullAnim();
    EXPECT_FALSE(m.skullImage->activeSelf());
    run(0.4f);
    EXPECT_FALSE(m.skullImage->activeSelf());
    // This brings the total to 0.6 seconds, past the half second; the check before it was made at
    // 0.4.
    run(0.2f);
    EXPECT_TRUE(m.skullImage->activeSelf());
    EXPECT_TRUE(m.skullImage->getComponent<tf::Animation>()->isPlaying());
    // A second kill while the marker is showing must hide it again at once, so that it can
    // reappear.
    m.playSkullAnim();
    EXPECT_FALSE(m.skullImage->activeSelf());
}

TEST_F(LevelManagerTest, VictoryEffectIsTheChosenTanksOwn)
{
    // The second argument chooses tank 2, and the effect is looked up by that same index.
    Level_Manger& m = open(2, 2);
    m.callCompleteAnimation();
    EXPECT_TRUE(m.victoryEffects[2]->activeSelf());
    EXPECT_FALSE(m.victoryEffects[0]->activeSelf());
}

TEST_F(LevelManagerTest, AnalyticsReportsStartOnceAndTheIndexPicksTheEvent)
{
    Level_Manger& m = open(12);
    EXPECT_EQ(tf::AnalyticsService::events(), std::vector<std::string>{"LevelStart12"});
    m.triggerAnalytics(1);
    m.triggerAnalytics(2);
    // Index 1 reports completion and 2 failure. Neither 3 nor -1 may add an event, and comparing
    // the whole list catches an extra one.
    m.triggerAnalytics(3);
    m.triggerAnalytics(-1);
    const std::vector<std::string> expected{"LevelStart12", "LevelComplete12", "LevelFail12"};
    EXPECT_EQ(tf::AnalyticsService::events(), expected);
    // A restart of the same level sends its start again.
    open(12);
    // The last event before this reopening was LevelFail12, so finding a start at the end proves
    // that a new one was sent.
    EXPECT_EQ(tf::AnalyticsService::events().back(), "LevelStart12");
}

TEST_F(LevelManagerTest, LevelStartSetsTheFlagsAndTheEffectVolumes)
{
    // The flag is static and outlives a level, so it is set to false here to make the write during
    // opening visible.
    Level_Manger::isNotFail = false;
    tf::Prefs::setFloat("SFX", 1.0f);
    Level_Manger& m = open(5);
    EXPECT_TRUE(Level_Manger::isNotFail);
    EXPECT_FALSE(m.stopFire);
    EXPECT_EQ(m.UIAudio.get(), soundManager::instance->SFXSoundVolumeAudio.get());
    // A stored SFX setting of 1.0 gives each of these sources a volume of 0.6, not full volume.
    for (const auto& source : m.sfxsounds) {
        EXPECT_FLOAT_EQ(source->volume(), 0.6f);
    }
}

} // namespace
} // namespace game::test
