/*
 * Checks playback timing, pausing, one-shots, distance gain and mixer output of AudioSource. Most
 * tests build sources with the fixture, step the engine in frames of 0.02 s and compare clip time,
 * voice counts or object lifetime with the time that has passed. A few skip the frames and call
 * the gain calculation directly or render samples from the mixer, where constant clips turn the
 * expected output into a product of volumes.
 */
#include <algorithm>

#include "AudioFixture.h"

namespace tf::test {
namespace {

using AudioSourceTest = AudioFixture;

TEST_F(AudioSourceTest, PlayingClipAdvancesAndStopsAtItsEnd)
{
    AudioSource& s = source(constantClip(0.5f));
    s.play();
    EXPECT_TRUE(s.isPlaying());
    frames(10);
    EXPECT_NEAR(s.time(), 0.2f, 1e-3f);
    // 24 frames in total give 0.48 s, just short of the end; the next frame reaches 0.5 s, which
    // stops the source and rewinds its time to 0.
    frames(14);
    EXPECT_TRUE(s.isPlaying());
    frames(1); // 0.5 s reached
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0);
}

TEST_F(AudioSourceTest, LoopingClipWrapsAround)
{
    AudioSource& s = source(constantClip(0.5f));
    s.loop = true;
    s.play();
    frames(30);
    EXPECT_TRUE(s.isPlaying());
    // 30 frames are 0.6 s, so the 0.5 s clip has wrapped once and stands at 0.1 s.
    EXPECT_NEAR(s.time(), 0.1f, 1e-3f);
}

TEST_F(AudioSourceTest, PitchChangesHowFastTheClipPlays)
{
    struct Case {
        float pitch, timeAfterTenthOfASecond;
    };
    // Five frames are 0.1 s of real time, multiplied by the pitch. Pitch 0 is legal and keeps the
    // clip at its start.
    for (const Case c : {Case{1, 0.1f}, Case{2, 0.2f}, Case{0.5f, 0.05f}, Case{0, 0}}) {
        AudioSource& s = source(constantClip(1));
        s.setPitch(c.pitch);
        s.play();
        frames(5);
        EXPECT_NEAR(s.time(), c.timeAfterTenthOfASecond, 1e-3f) << "pitch " << c.pitch;
        s.stop();
    }
}

TEST_F(AudioSourceTest, PauseHoldsTheClipAndUnPauseGoesOn)
{
    AudioSource& s = source(constantClip(1));
    s.play();
    frames(5);
    s.pause();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    frames(20);
    // The 20 paused frames add nothing: time stays at the 0.1 s played before the pause, and the
    // five frames after it bring 0.2 s.
    EXPECT_NEAR(s.time(), 0.1f, 1e-3f);
    s.unPause();
    frames(5);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.2f, 1e-3f);
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEverySourceButThoseThatIgnoreIt)
{
    AudioSource& music = source(constantClip(2));
    AudioSource& menuClick = source(constantClip(2));
    menuClick.ignoreListenerPause = true;
    music.play();
    menuClick.play();
    frames(5);
    AudioListener::setPaused(true);
    frames(10);
    // Music has only the 5 frames before the pause, 0.1 s; the click ignores the pause and has all
    // 15, 0.3 s.
    EXPECT_NEAR(music.time(), 0.1f, 1e-3f);
    EXPECT_TRUE(music.isPlaying()) << "held by the listener, not paused itself";
    EXPECT_NEAR(menuClick.time(), 0.3f, 1e-3f);
    AudioListener::setPaused(false);
    frames(5);
    EXPECT_NEAR(music.time(), 0.2f, 1e-3f);
}

TEST_F(AudioSourceTest, TimeScaleDoesNotSlowSound)
{
    AudioSource& s = source(constantClip(2));
    s.play();
    Time::setTimeScale(0);
    frames(10);
    // Sound follows real time, so ten frames count as 0.2 s even with the game clock stopped.
    EXPECT_NEAR(s.time(), 0.2f, 1e-3f);
}

TEST_F(AudioSourceTest, ClipAtPointIsRemovedWhenItEnds)
{
    AudioSource& s = AudioSource::playClipAtPoint(constantClip(0.3f), Vec3(5, 0, 0), 0.8f);
    EXPECT_FLOAT_EQ(s.spatialBlend, 1);
    EXPECT_FLOAT_EQ(s.volume(), 0.8f);
    // The Ref turns false once its object is destroyed, so the object's lifetime can be checked
    // without touching a dangling reference.
    const Ref<GameObject> obj(&s.gameObject());
    frames(14);
    EXPECT_TRUE(obj) << "0.28 s of 0.3";
    // The 15th frame reaches the clip's 0.3 s end; by the 16th the object must be gone.
    frames(1);
    frames(1);
    EXPECT_FALSE(obj);
}

TEST_F(AudioSourceTest, ClipAtPointHeldByTheListenerPauseStays)
{
    const Ref<GameObject> obj(
        &AudioSource::playClipAtPoint(constantClip(0.1f), Vec3(0)).gameObject());
    AudioListener::setPaused(true);
    // A full second passes, ten times the clip's length. An object removed by elapsed time, rather
    // than by the clip's end, would be gone by now.
    frames(50);
    EXPECT_TRUE(obj);
    AudioListener::setPaused(false);
    // The clip needs 5 frames for its 0.1 s; the other two leave room for the object's removal.
    frames(7);
    EXPECT_FALSE(obj);
}

// A volley far past any fixed channel count: every shot sounds and goes, the music plays on.
TEST_F(AudioSourceTest, ManyShotsAtOnceLeaveTheMusicPlaying)
{
    AudioSource& music = source(constantClip(2, 0.25f));
    music.loop = true;
    music.play();
    AudioSource& gun = source(constantClip(1));
    std::vector<Ref<GameObject>> shells;
    for (int i = 0; i < 200; ++i) {
        gun.playOneShot(constantClip(0.1f), 0.1f);
        shells.emplace_back(
            &AudioSource::playClipAtPoint(constantClip(0.1f), Vec3(i, 0, 0)).gameObject());
    }
    Mixer& mixer = AudioSystem::get().mixer();
    // One voice for the music, 200 for the gun's one-shots and 200 for the clips at points. The
    // gun's own clip was never started and takes none.
    EXPECT_EQ(mixer.voiceCount(), 401);
    frames(1);
    EXPECT_EQ(gun.oneShotCount(), 200) << "none was dropped";
    frames(6);
    EXPECT_EQ(gun.oneShotCount(), 0);
    EXPECT_TRUE(std::none_of(shells.begin(), shells.end(), [](const auto& r) { return bool(r); }));
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(mixer.voiceCount(), 1);
    std::vector<float> out(2 * 64);
    mixer.render(out.data(), 64);
    // The buffer interleaves left and right, so index 126 is the left sample of the last of the 64
    // rendered frames.
    EXPECT_NEAR(out[126], 0.25f, 1e-5f) << "the music is still heard";
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndEndOnTheirOwn)
{
    AudioSource& s = source(constantClip(5));
    s.loop = true;
    s.play();
    s.playOneShot(constantClip(0.1f));
    s.playOneShot(constantClip(0.3f));
    EXPECT_EQ(s.oneShotCount(), 2);
    // 0.12 s ends the 0.1 s shot only; ten more frames make 0.32 s and end the 0.3 s one, while
    // the looping clip plays on.
    frames(6);
    EXPECT_EQ(s.oneShotCount(), 1);
    frames(10);
    EXPECT_EQ(s.oneShotCount(), 0);
    EXPECT_TRUE(s.isPlaying());
    s.playOneShot(constantClip(1));
    // stop() ends the one-shots along with the clip, which pause() does not do.
    s.stop();
    EXPECT_EQ(s.oneShotCount(), 0);
}

// Pausing a source holds its clip only: the one-shots it fired play out and are removed.
TEST_F(AudioSourceTest, OneShotsEndWhileTheirSourceIsPaused)
{
    AudioSource& s = source(constantClip(5));
    s.loop = true;
    s.play();
    s.playOneShot(constantClip(0.1f));
    s.pause();
    frames(6);
    EXPECT_EQ(s.oneShotCount(), 0);
    EXPECT_TRUE(s.isPaused());
    // The voice left is the paused clip's own: pausing keeps it in the mixer.
    EXPECT_EQ(AudioSystem::get().mixer().voiceCount(), 1);
    EXPECT_NEAR(s.time(), 0, 1e-6f);
}

TEST_F(AudioSourceTest, DeactivationStopsAndPlayOnAwakeStartsAgain)
{
    AudioSource& s = source(constantClip(2));
    s.playOnAwake = true;
    s.loop = true;
    // The object was already active when playOnAwake was set, so it is switched off and on to
    // trigger the start.
    s.gameObject().setActive(false);
    s.gameObject().setActive(true);
    EXPECT_TRUE(s.isPlaying());
    frames(5);
    s.gameObject().setActive(false);
    EXPECT_FALSE(s.isPlaying());
    s.play(); // inactive sources do not start
    EXPECT_FALSE(s.isPlaying());
    s.gameObject().setActive(true);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0, 1e-6f) << "restarts from the beginning";
}

TEST_F(AudioSourceTest, AttenuationBetweenMinAndMaxDistance)
{
    AudioSource& s = source(constantClip(1));
    s.minDistance = 5;
    s.maxDistance = 50;
    struct Case {
        AudioRolloff mode;
        float distance, gain;
    };
    // Both curves give 1 at minDistance 5 and 0 at maxDistance 50. Linear at 27.5 is (50 - 27.5) /
    // 45 = 0.5; the logarithmic one is min / distance, shifted and rescaled so that it reaches
    // exactly 0 at the maximum.
    const Case cases[] = {
        {AudioRolloff::Linear, 0, 1},
        {AudioRolloff::Linear, 5, 1},
        {AudioRolloff::Linear, 27.5f, 0.5f},
        {AudioRolloff::Linear, 50, 0},
        {AudioRolloff::Linear, 80, 0},
        {AudioRolloff::Logarithmic, 5, 1},
        // (5/10 - 5/50) / (1 - 5/50)
        {AudioRolloff::Logarithmic, 10, 0.4f / 0.9f},
        {AudioRolloff::Logarithmic, 50, 0},
        {AudioRolloff::Logarithmic, 500, 0},
    };
    for (const Case& c : cases) {
        s.rolloffMode = c.mode;
        EXPECT_NEAR(s.attenuationAt(c.distance), c.gain, 1e-5f) << c.distance;
    }
}

TEST_F(AudioSourceTest, VolumeDistanceAndSideSetTheVoiceGains)
{
    GameObject& ears = createObject("ears");
    ears.addComponent<AudioListener>();
    ears.transform().setPosition(Vec3(0, 0, 0));
    AudioSource& s = source(constantClip(1), Vec3(0, 0, 10));
    s.rolloffMode = AudioRolloff::Linear;
    s.minDistance = 0;
    s.maxDistance = 20;
    s.setVolume(0.8f);

    // 2D: distance and side do not matter.
    VoiceParams p = s.voiceParams(Vec3(0), Vec3(1, 0, 0));
    EXPECT_NEAR(p.gainLeft, 0.8f, 1e-4f);
    EXPECT_NEAR(p.gainRight, 0.8f, 1e-4f);

    // Fully 3D now: distance 10 of 20 halves the volume of 0.8, and a source straight ahead feeds
    // both sides equally.
    s.spatialBlend = 1;
    p = s.voiceParams(Vec3(0), Vec3(1, 0, 0));
    EXPECT_NEAR(p.gainLeft, 0.4f, 1e-4f) << "half way to maxDistance, straight ahead";
    EXPECT_NEAR(p.gainRight, 0.4f, 1e-4f);

    s.transform().setPosition(Vec3(10, 0, 0)); // to the listener's right
    p = s.voiceParams(Vec3(0), Vec3(1, 0, 0));
    EXPECT_NEAR(p.gainLeft, 0, 1e-4f);
    // The distance is still 10, so the gain above 0.4 comes from panning: a source at one side is
    // louder there than a centred one.
    EXPECT_GT(p.gainRight, 0.4f);

    s.mute = true;
    p = s.voiceParams(Vec3(0), Vec3(1, 0, 0));
    // The right side is the telling one, as the left was already silent before muting.
    EXPECT_EQ(p.gainRight, 0);
}

TEST_F(AudioSourceTest, TheFirstActiveListenerIsHeardFrom)
{
    GameObject& first = createObject("first ears");
    first.transform().setPosition(Vec3(5, 0, 0));
    first.addComponent<AudioListener>();
    GameObject& second = createObject("second ears");
    second.transform().setPosition(Vec3(-5, 0, 0));
    second.addComponent<AudioListener>();
    AudioSystem& audio = AudioSystem::get();

    // The system picks its listener while stepping, so a frame has to run after each change before
    // the position is read.
    frames(1);
    EXPECT_EQ(audio.listenerPosition(), Vec3(5, 0, 0));
    first.setActive(false);
    frames(1);
    EXPECT_EQ(audio.listenerPosition(), Vec3(-5, 0, 0));
    first.setActive(true);
    frames(1);
    EXPECT_EQ(audio.listenerPosition(), Vec3(5, 0, 0)) << "the earlier listener takes over again";
    destroy(first); // at the end of the next frame
    frames(2);
    EXPECT_EQ(audio.listenerPosition(), Vec3(-5, 0, 0));
    destroy(second);
    frames(2);
    EXPECT_EQ(audio.listenerPosition(), Vec3(0)) << "no listener: heard from the origin";
}

TEST_F(AudioSourceTest, MixerOutputFollowsSourceAndMasterVolume)
{
    AudioSource& s = source(constantClip(1, 0.5f));
    s.setVolume(0.5f);
    s.loop = true;
    s.play();
    AudioListener::setVolume(0.5f);
    frames(1);
    std::vector<float> out(2 * 256);
    AudioSystem::get().mixer().render(out.data(), 256);
    // Sample 0.5 times source volume 0.5 times master volume 0.5 gives 0.125. The first left and
    // the last right sample are checked, so the level holds over the whole buffer.
    EXPECT_NEAR(out[0], 0.125f, 1e-5f);
    EXPECT_NEAR(out[511], 0.125f, 1e-5f);
}

TEST_F(AudioSourceTest, VolumeAndPitchAreClamped)
{
    AudioSource& s = source(constantClip(1));
    s.setVolume(3);
    s.setPitch(-1);
    // Values out of range are pulled to the nearest limit instead of being refused: volume 3
    // becomes 1 and pitch -1 becomes 0.
    EXPECT_EQ(s.volume(), 1);
    EXPECT_EQ(s.pitch(), 0);
}

TEST_F(AudioSourceTest, DestroyedSourceLeavesNoVoiceBehind)
{
    AudioSource& s = source(constantClip(5));
    s.loop = true;
    s.play();
    s.playOneShot(constantClip(5));
    // The looping clip and the one-shot hold a voice each. Both are far from their end, so only
    // the destruction can remove them.
    EXPECT_EQ(AudioSystem::get().mixer().voiceCount(), 2);
    destroy(s.gameObject());
    frames(1);
    EXPECT_EQ(AudioSystem::get().mixer().voiceCount(), 0);
    EXPECT_TRUE(AudioSystem::get().sources().empty());
}

} // namespace
} // namespace tf::test
