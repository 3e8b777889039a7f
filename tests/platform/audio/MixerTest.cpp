/*
 * Renders small hand-made clips through a Mixer and checks the samples, positions and voice states
 * that come out. A test plays a clip, keeps the returned id, changes the voice or the whole mixer,
 * then renders into a buffer of interleaved left and right samples, so frame i sits at out[2 * i]
 * and out[2 * i + 1]. Ramp clips reveal the read position, while constant clips of 1.0 make a
 * sample equal to the gain in force. Later tests cover the clip's own shape rules and clips whose
 * samples are made on demand, which a mix can also play by length alone through advance.
 */
#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/audio/Mixer.h"

namespace tf {
namespace {

// Mono ramp 0, 1, 2, ... scaled by 1/1000, so a rendered sample tells where the voice read.
AudioClipPtr rampClip(int frames)
{
    std::vector<float> s(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        s[static_cast<std::size_t>(i)] = static_cast<float>(i) / 1000.0f;
    }
    return std::make_shared<const AudioClip>("ramp", 1, std::move(s));
}

TEST(MixerTest, PitchResamplesWithLinearInterpolation)
{
    Mixer mixer;
    VoiceParams p;
    p.pitch = 0.5f;
    const Mixer::VoiceId id = mixer.play(rampClip(100), p);
    float out[8];
    mixer.render(out, 4);
    // Frames 0, 0.5, 1, 1.5 of the ramp, the same in both channels.
    EXPECT_NEAR(out[0], 0.0f, 1e-6f);
    EXPECT_NEAR(out[2], 0.0005f, 1e-6f);
    EXPECT_NEAR(out[4], 0.001f, 1e-6f);
    // Index 7 is the right channel of frame 3, read at 3 * 0.5 = 1.5, halfway between 0.001 and
    // 0.002. Four frames at half pitch then leave the position at 4 * 0.5 = 2.
    EXPECT_NEAR(out[7], 0.0015f, 1e-6f);
    EXPECT_DOUBLE_EQ(mixer.position(id), 2.0);
}

TEST(MixerTest, StereoClipKeepsItsChannels)
{
    Mixer mixer;
    // Each channel holds one constant value, so only swapping or blending the channels could
    // change the result: an average of the two, for example, would give -0.125 on both sides.
    mixer.play(
        std::make_shared<const AudioClip>("lr", 2, std::vector<float>{0.25f, -0.5f, 0.25f, -0.5f}),
        VoiceParams{});
    float out[4];
    mixer.render(out, 2);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[1], -0.5f);
}

TEST(MixerTest, VoiceEndsOrLoopsAtTheClipEnd)
{
    Mixer mixer;
    const auto once = mixer.play(rampClip(10), VoiceParams{});
    VoiceParams looping;
    looping.loop = true;
    const auto again = mixer.play(rampClip(10), looping);
    float out[2 * 16];
    mixer.render(out, 16);
    EXPECT_FALSE(mixer.active(once));
    EXPECT_TRUE(mixer.active(again));
    // Sixteen frames through a ten-frame loop wrap once: 16 - 10 = 6.
    EXPECT_DOUBLE_EQ(mixer.position(again), 6.0);
    // After the one-shot ended, only the loop plays: frame 12 of output is frame 2 of the ramp.
    EXPECT_NEAR(out[2 * 12], 0.002f, 1e-6f);
}

TEST(MixerTest, StoppedVoiceFadesInsteadOfClicking)
{
    Mixer mixer;
    std::vector<float> ones(1000, 1.0f);
    const auto id = mixer.play(std::make_shared<const AudioClip>("dc", 1, ones), VoiceParams{});
    float out[2 * 512];
    mixer.render(out, 8);
    mixer.stop(id);
    // A stopped voice counts as inactive at once, although its fade has still to be rendered.
    EXPECT_FALSE(mixer.active(id));
    // The clip's 1000 frames outlast the 8 + 512 rendered here, so the silence found below comes
    // from the fade and not from the end of the clip.
    mixer.render(out, 512);
    EXPECT_GT(out[0], 0.9f);
    EXPECT_LT(out[2 * (Mixer::fadeFrames / 2)], 0.6f);
    // This is the left sample one frame past the fade, and it must be exactly zero. The index fits
    // the buffer only while fadeFrames is at most 510.
    EXPECT_EQ(out[2 * Mixer::fadeFrames + 2], 0.0f);
}

TEST(MixerTest, GainChangesRampAcrossABlock)
{
    Mixer mixer;
    std::vector<float> ones(1000, 1.0f);
    VoiceParams p;
    p.loop = true;
    const auto id = mixer.play(std::make_shared<const AudioClip>("dc", 1, ones), p);
    // The gain changes before anything has been rendered, yet the ramp must still start from the
    // gain given to play.
    p.gainLeft = p.gainRight = 0;
    mixer.set(id, p);
    float out[2 * 100];
    mixer.render(out, 100);
    EXPECT_GT(out[0], 0.95f);
    // On a straight ramp over 100 frames, frame 50 has gain 1 - 50/100 = 0.5 and frame 99 has
    // 0.01, within the tolerance of zero.
    EXPECT_NEAR(out[2 * 50], 0.5f, 0.02f);
    EXPECT_NEAR(out[2 * 99], 0.0f, 0.02f);
    mixer.render(out, 100);
    EXPECT_EQ(out[0], 0.0f) << "the next block starts at the new gain";
}

// Held by its own pause or the global one, a sounding voice ramps out over one block and back in
// over the block it runs again; one that starts held has not sounded and stays silent.
TEST(MixerTest, PauseAndResumeRampInsteadOfClicking)
{
    struct Case {
        const char* what;
        bool globalPause;
    };
    for (const Case c : {Case{"own pause", false}, Case{"global pause", true}}) {
        Mixer mixer;
        VoiceParams p;
        p.loop = true;
        const auto id = mixer.play(
            std::make_shared<const AudioClip>("dc", 1, std::vector<float>(1000, 1.0f)), p);
        // Holds or releases the voice by the route under test, so both cases share the checks
        // below. The voice's own pause travels inside its full parameters, which is why p is kept
        // and sent again whole.
        const auto hold = [&](bool held) {
            if (c.globalPause) {
                mixer.setGlobalPause(held);
            } else {
                p.paused = held;
                mixer.set(id, p);
            }
        };
        float out[2 * 100];
        mixer.render(out, 100);
        hold(true);
        mixer.render(out, 100);
        EXPECT_GT(out[0], 0.95f) << c.what;
        EXPECT_NEAR(out[2 * 50], 0.5f, 0.02f) << c.what;
        EXPECT_NEAR(out[2 * 99], 0.0f, 0.02f) << c.what;
        // The ramp used up the block before this one, so the held voice gives exact zeros from the
        // first sample to the last.
        mixer.render(out, 100);
        EXPECT_EQ(out[0], 0.0f) << c.what << ": held silent";
        EXPECT_EQ(out[2 * 99], 0.0f) << c.what;
        hold(false);
        mixer.render(out, 100);
        EXPECT_NEAR(out[0], 0.0f, 0.02f) << c.what;
        EXPECT_NEAR(out[2 * 99], 1.0f, 0.02f) << c.what;
        // Being held does not end a voice: its id is still valid for the resume.
        EXPECT_TRUE(mixer.active(id)) << c.what;
    }
    Mixer mixer;
    mixer.setGlobalPause(true);
    mixer.play(std::make_shared<const AudioClip>("dc", 1, std::vector<float>(1000, 1.0f)),
               VoiceParams{});
    float out[2 * 100];
    mixer.render(out, 100);
    EXPECT_EQ(out[0], 0.0f) << "started held";
    // On release the voice that never sounded rises from zero like a resumed one, reaching about
    // 99/100 at the block's last frame.
    mixer.setGlobalPause(false);
    mixer.render(out, 100);
    EXPECT_NEAR(out[0], 0.0f, 0.02f);
    EXPECT_NEAR(out[2 * 99], 1.0f, 0.02f);
}

// Three full-scale voices at once: the master bus's limiter holds the sum under full scale.
TEST(MixerTest, ManyVoicesAtOnceStayWithinFullScale)
{
    Mixer mixer;
    std::vector<float> ones(100, 1.0f);
    for (int i = 0; i < 3; ++i) {
        mixer.play(std::make_shared<const AudioClip>("dc", 1, ones), VoiceParams{});
    }
    float out[2 * 10];
    mixer.render(out, 10);
    for (float v : out) {
        EXPECT_LE(v, Limiter::ceiling + 1e-4f);
        // The raw sum is 3.0 from the first frame on, so the lower bound shows that the limiter
        // scales it to just the ceiling, and the upper one that it does so without a late start.
        EXPECT_GT(v, Limiter::ceiling - 1e-3f);
    }
}

TEST(AudioClipTest, BadShapesAreRefusedWithAClearMessage)
{
    // Nine samples divide evenly into three channels, so the channel count alone is the reason for
    // refusal.
    EXPECT_THROW(AudioClip("x", 3, std::vector<float>(9)), std::invalid_argument);
    try {
        // Three samples cannot form whole stereo frames. If nothing is thrown, FAIL ends the test.
        AudioClip("odd", 2, std::vector<float>(3));
        FAIL();
    } catch (const std::invalid_argument& e) {
        // The message has to name the clip, so that a bad sound can be found among many.
        EXPECT_NE(std::string(e.what()).find("odd"), std::string::npos);
    }
}

TEST(AudioClipTest, Int16SamplesBecomeFloats)
{
    // Four interleaved samples in two channels are two frames. Dividing by 32768 gives 16384 ->
    // 0.5 and -32768 -> -1.
    const auto clip = AudioClip::fromInt16("pcm", 2, {0, 16384, -32768, 32767});
    EXPECT_EQ(clip->frames(), 2);
    EXPECT_FLOAT_EQ(clip->samples()[1], 0.5f);
    EXPECT_FLOAT_EQ(clip->samples()[2], -1.0f);
}

// A clip made with its length only: the ramp, counting how often it was made.
AudioClipPtr lazyRamp(int frames, int& made, int madeFrames = -1)
{
    // The counter is captured by reference, so it must outlive the clip. A negative madeFrames
    // means the ramp is as long as promised; other values make it break that promise on purpose.
    return std::make_shared<const AudioClip>("lazy", 1, frames, [frames, madeFrames, &made] {
        ++made;
        return rampClip(madeFrames < 0 ? frames : madeFrames)->samples();
    });
}

TEST(MixerTest, ASilentMixPlaysAClipByItsLengthWithoutMakingIt)
{
    int made = 0;
    const AudioClipPtr clip = lazyRamp(4410, made);
    EXPECT_FLOAT_EQ(clip->length(), 0.1f);
    Mixer mixer;
    const Mixer::VoiceId id = mixer.play(clip, VoiceParams{});
    mixer.advance(0.05);
    EXPECT_TRUE(mixer.active(id));
    // The total is now 0.05 + 0.06 = 0.11 s, past the clip's 4410 / 44100 = 0.1 s.
    mixer.advance(0.06);
    EXPECT_FALSE(mixer.active(id)) << "a one-shot ends at its length";
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(clip->rendered());
}

// With a device, the audio thread must never be the one to make a clip: it is made when played,
// or when the device starts for voices already playing.
TEST(MixerTest, ARenderingMixMakesAClipBeforeItsThreadReadsIt)
{
    int before = 0;
    int after = 0;
    Mixer mixer;
    const AudioClipPtr playing = lazyRamp(100, before);
    mixer.play(playing, VoiceParams{});
    // Turning rendering on must make the clip of the voice already playing, before any render
    // call: the count is checked straight after.
    mixer.setRendering(true);
    EXPECT_EQ(before, 1);
    const AudioClipPtr played = lazyRamp(100, after);
    mixer.play(played, VoiceParams{});
    EXPECT_EQ(after, 1);
    float out[8];
    mixer.render(out, 4);
    // Index 2 is the left sample of frame 1, where each of the two ramps adds 0.001.
    EXPECT_NEAR(out[2], 2 * 0.001f, 1e-6f) << "both ramps, one frame in";
    EXPECT_EQ(before + after, 2) << "each is made once";
}

TEST(MixerTest, AClipMadeLaterKeepsTheLengthItPromised)
{
    // The maker returns 40 frames too few, then 40 too many. Both must end up as the promised 100,
    // since a voice may already have been timed by that length.
    for (const int madeFrames : {60, 140}) {
        int made = 0;
        const AudioClipPtr clip = lazyRamp(100, made, madeFrames);
        EXPECT_EQ(clip->samples().size(), 100u) << madeFrames;
        EXPECT_EQ(clip->frames(), 100) << madeFrames;
    }
}

} // namespace
} // namespace tf
