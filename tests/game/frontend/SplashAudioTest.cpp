/*
 * Checks the splash timing, the sound manager that lives on across scenes, the volume settings and
 * the typed story text. Some tests load the real splash, menu and battle scenes, while others
 * register a small scene of their own under index 5. Settings pass through the preferences or the
 * manager's fields, and the results are read from the audio sources and components. Objects kept
 * across loads carry over from one load to the next within a test, so their number and identity
 * are checked.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/audio/TankSoundVolumes.h"
#include "game/audio/soundManager.h"
#include "game/frontend/MenuFixture.h"
#include "game/frontend/SplashLoading.h"
#include "game/frontend/TextEffects.h"
#include "game/frontend/donotdestroy.h"
#include "game/level/Level_Manger.h"
#include "game/scenes/AudioManagerObject.h"
#include "game/scenes/SplashScene.h"
#include "game/services/Ads_Manager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/kits/TankSounds.h"
#include "platform/ui/Text.h"

namespace game::test {
namespace {

class SplashAudioTest : public MenuFixture {
protected:
    // The engine must know the splash scene before a test can load it by index.
    SplashAudioTest() { registerSplashScene(*engine); }

    int activeScene() const { return tf::SceneManager::getActiveScene().buildIndex(); }
};

TEST_F(SplashAudioTest, TheSplashEnablesTheAdsAndLetsTheMenuInAtTwoAndAHalfSeconds)
{
    engine->loadScene(kSplashSceneIndex);
    frames(1, 0.02f);                                     // built
    const double start = tf::Time::timeAsDouble() + 0.02; // started in the next frame
    ASSERT_TRUE(Ads_Manager::Instance);
    // Takes a time counted from the splash's start and runs only what is left until then, so frame
    // rounding doesn't add up. until(0.34) after until(0.28) runs about 0.06 s.
    const auto until = [&](double t) { run(float(start + t - tf::Time::timeAsDouble())); };
    // The checks come in pairs just before and just after a change: the ads switch on between 0.28
    // and 0.34 s, and the menu opens between 2.46 and 2.56 s.
    until(0.28);
    EXPECT_FALSE(Ads_Manager::Instance->enabled());
    until(0.34);
    EXPECT_TRUE(Ads_Manager::Instance->enabled());
    const SplashLoading& loader = *tf::findObjectOfType<SplashLoading>();
    // At 0.34 s the limit is 0.136 + 0.01, about 0.146 of the bar.
    EXPECT_LE(loader.progress(), 0.34f / 2.5f + 0.01f) << "the bar never runs ahead of the time";
    until(2.46);
    EXPECT_EQ(activeScene(), kSplashSceneIndex);
    EXPECT_GT(loader.progress(), 0.95f) << "the work is long done by then";
    until(2.56);
    EXPECT_EQ(activeScene(), kMenuSceneIndex);
    EXPECT_TRUE(Ads_Manager::Instance) << "the ad service outlives the splash";
    EXPECT_TRUE(Ads_Manager::Instance->enabled());
}

TEST_F(SplashAudioTest, ReturningToTheMenuKeepsTheOneAudioManagerAndItsMusic)
{
    engine->loadScene(kSplashSceneIndex);
    run(2.7f);
    ASSERT_EQ(activeScene(), kMenuSceneIndex);
    run(0.3f);
    // The addresses of the manager and its music source are kept and compared after each scene
    // change, since a rebuilt manager could look the same in its other values.
    soundManager* first = soundManager::instance.get();
    ASSERT_NE(first, nullptr);
    tf::AudioSource* music = first->backgroundMusic->getComponent<tf::AudioSource>().get();
    EXPECT_TRUE(music->isPlaying());
    tf::Prefs::setInt("OpenedLevel", 1);
    engine->loadScene(kGamePlaySceneIndex);
    run(1.5f);
    EXPECT_EQ(soundManager::instance.get(), first);
    EXPECT_TRUE(first->gameplayBG->activeSelf());
    engine->loadScene(kMenuSceneIndex);
    run(0.5f);
    EXPECT_EQ(soundManager::instance.get(), first);
    // Counts the managers as well, because a second one could exist while instance still points to
    // the first.
    EXPECT_EQ(tf::findObjectsOfType<soundManager>().size(), 1u);
    EXPECT_EQ(first->backgroundMusic->getComponent<tf::AudioSource>().get(), music);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(first->gameplayBG->activeSelf());
}

TEST_F(SplashAudioTest, AKeptObjectIsNeverMultipliedByReloadingItsScene)
{
    // The builder makes a new Keeper on each load, so three loads make three. The later ones must
    // be gone within the two frames, leaving one.
    engine->registerScene(5, "Keeper", [](tf::Scene& scene) {
        scene.createObject("Keeper").addComponent<donotdestroy>();
    });
    for (int i = 0; i < 3; ++i) {
        engine->loadScene(5);
        frames(2);
    }
    EXPECT_EQ(tf::findObjectsOfType<donotdestroy>().size(), 1u);
    engine->loadScene(kMenuSceneIndex);
    frames(2);
    EXPECT_EQ(tf::findObjectsOfType<donotdestroy>().size(), 1u) << "it survives other scenes";
}

// The music steps at 0.3 and 0.6 and the effects steps (never above 0.6), as applied.
TEST_F(SplashAudioTest, TheVolumeSettingsAreAppliedInTheirSteps)
{
    engine->registerScene(5, "Audio", [](tf::Scene& scene) { buildAudioManager(scene); });
    engine->loadScene(5);
    frames(1);
    soundManager& sound = *soundManager::instance;
    // The menu music takes the setting as it is, while the battle music moves in steps. The bounds
    // belong to the lower step: 0.3 gives 0.1 and 0.31 gives 0.2; 0.6 gives 0.2 and 0.61 gives
    // 0.3.
    struct Music {
        float setting;
        float battle;
    };
    for (const Music c : {Music{0, 0}, Music{0.3f, 0.1f}, Music{0.31f, 0.2f}, Music{0.6f, 0.2f},
                          Music{0.61f, 0.3f}, Music{1, 0.3f}}) {
        sound.BGSoundVolume = c.setting;
        sound.setBGSoundVolume();
        EXPECT_FLOAT_EQ(sound.backgroundMusic->getComponent<tf::AudioSource>()->volume(),
                        c.setting);
        EXPECT_FLOAT_EQ(sound.gameplayBG->getComponent<tf::AudioSource>()->volume(), c.battle)
            << c.setting;
    }
    // Zero is silent, but the smallest step above it is already 0.2, so a setting of 0.05 plays at
    // 0.2.
    struct Effects {
        float setting;
        float applied;
    };
    for (const Effects c : {Effects{0, 0}, Effects{0.05f, 0.2f}, Effects{0.3f, 0.2f},
                            Effects{0.6f, 0.4f}, Effects{1, 0.6f}}) {
        sound.SFXSoundVolume = c.setting;
        sound.setSFXSoundVolume();
        EXPECT_FLOAT_EQ(sound.volumevalue, c.applied) << c.setting;
        for (tf::AudioSource* s :
             {sound.win.get(), sound.fail.get(), sound.playerDestroyed.get(),
              sound.enemyDestroySound.get(), sound.SFXSoundVolumeAudio.get()}) {
            EXPECT_FLOAT_EQ(s->volume(), c.applied) << c.setting;
        }
    }
}

TEST_F(SplashAudioTest, TheTankSoundsFollowTheRawEffectsSettingUpToTheirLimits)
{
    // Each value is the smaller of the setting and its own limit. 0.15 lies below the lowest limit
    // of 0.2, so it comes through everywhere; 1 shows the limits themselves. The pitches follow
    // the same rule.
    struct Case {
        float sfx;
        float running, brake, idle, minVolume, maxVolume, minPitch, maxPitch, start;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0.15f, 0.15f, 0.15f, 0.15f, 0.15f, 0.15f, 0.15f, 0.15f, 0.15f},
        {1, 0.2f, 0.2f, 0.3f, 0.2f, 0.4f, 0.4f, 1.0f, 0.5f},
    };
    for (const Case& c : cases) {
        // Stored before the battle scene loads, because the tank takes its sound values while the
        // scene starts.
        tf::Prefs::setFloat("SFX", c.sfx);
        tf::Prefs::setInt("OpenedLevel", 1);
        engine->loadScene(kGamePlaySceneIndex);
        frames(3, 0.02f);
        const tf::TankSounds& s =
            *Level_Manger::instance->PlayerTank->getComponent<tf::TankSounds>();
        const std::string at = "SFX " + std::to_string(c.sfx);
        EXPECT_FLOAT_EQ(s.runningVolume, c.running) << at;
        EXPECT_FLOAT_EQ(s.brakeVolume, c.brake) << at;
        EXPECT_FLOAT_EQ(s.idleVolume, c.idle) << at;
        EXPECT_FLOAT_EQ(s.minEngineVolume, c.minVolume) << at;
        EXPECT_FLOAT_EQ(s.maxEngineVolume, c.maxVolume) << at;
        EXPECT_FLOAT_EQ(s.minEnginePitch, c.minPitch) << at;
        EXPECT_FLOAT_EQ(s.maxEnginePitch, c.maxPitch) << at;
        EXPECT_FLOAT_EQ(s.engineStartVolume, c.start) << at;
        tf::destroy(soundManager::instance->gameObject()); // the next case starts its own
        frames(1);
    }
}

TEST_F(SplashAudioTest, TheGreetingNamesThePlayerAndTheStoryTypesOutInTime)
{
    // The empty name covers a player without one: the greeting is then "HI " with its trailing
    // space.
    for (const char* name : {"", "Sam"}) {
        tf::Prefs::setString("Name", name);
        engine->registerScene(5, "Typing", [](tf::Scene& scene) {
            tf::GameObject& o = scene.createObject("Story");
            tf::Text& story = o.addComponent<tf::Text>("Roll out!");
            TextEffects& typing = o.addComponent<TextEffects>();
            typing.playname = scene.createObject("Greeting").addComponent<tf::Text>();
            (void)story;
        });
        engine->loadScene(5);
        frames(1, 0.01f); // built: the greeting is written at creation
        EXPECT_EQ(tf::GameObject::find("Greeting")->getComponent<tf::Text>()->text,
                  std::string("HI ") + name);
        tf::Text& story = *tf::GameObject::find("Story")->getComponent<tf::Text>();
        frames(1, 0.01f); // started: the first character is out
        EXPECT_EQ(story.text, "R");
        // The first character costs no wait, so the eighth is due at 7 x 0.06 = 0.42 s and the
        // ninth at 0.48 s. 0.465 s falls between the two, and the 0.02 s run further down passes
        // 0.48.
        run(8 * 0.06f - 0.015f, 0.01f);
        EXPECT_EQ(story.text, "Roll out") << "one character per 0.06 s";
        run(0.02f, 0.01f);
        EXPECT_EQ(story.text, "Roll out!") << "9 characters are all out after 9 x 0.06 s";
    }
}

} // namespace
} // namespace game::test
