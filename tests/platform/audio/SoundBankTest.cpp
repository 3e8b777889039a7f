/*
 * Measures the sounds SoundBank synthesises: length, level, loop seams, clicks, repeatability and
 * the handling of an unknown name. The table of expected sounds drives most of the checks, and its
 * loop flag decides whether a clip is judged as a ring or as a one-shot. Most tests read the
 * shared bank, where clips may already have been rendered by an earlier test; those that need an
 * untouched or independent set synthesise their own. The helpers reduce raw samples to one figure,
 * such as level, brightness or worst click, and the tests compare these as ratios so that loudness
 * matters little.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/SoundBank.h"
#include "platform/core/EngineLog.h"

namespace tf {
namespace {

struct Expected {
    const char* name;
    float minSeconds, maxSeconds;
    int channels;
    bool loop;
};

// A new sound needs a row here, because the first test also compares the number of rows with the
// number of names in the bank. Lengths are in seconds.
const Expected expected[] = {
    {"engine_idle", 0.5f, 2, 1, true},
    {"engine_running", 0.5f, 2, 1, true},
    {"engine_start", 0.5f, 2, 1, false},
    {"brake", 0.3f, 2, 1, true},
    {"cannon", 0.5f, 2, 1, false},
    {"explosion", 1, 3, 1, false},
    {"hit", 0.2f, 1, 1, false},
    {"enemy_destroyed", 0.8f, 3, 1, false},
    {"player_destroyed", 1, 3, 1, false},
    {"click", 0.005f, 0.02f, 1, false},
    {"scope", 0.1f, 0.5f, 1, false},
    {"pickup", 0.2f, 1, 1, false},
    {"win", 0.5f, 2, 1, false},
    {"fail", 0.5f, 2, 1, false},
    {"aircraft", 2, 4, 1, false},
    {"jet", 4, 7, 1, false},
    {"airstrike_explosion", 2.5f, 4, 1, false},
    {"flamethrower", 0.5f, 2, 1, true},
    {"music_menu", 20, 40, 2, true},
    {"music_battle", 20, 40, 2, true},
};

TEST(SoundBankTest, EverySoundIsThereWithASensibleShape)
{
    const SoundBank& bank = SoundBank::shared();
    // Equal counts, together with each row being found below, leave no room for a sound missing
    // from the table.
    EXPECT_EQ(bank.names().size(), std::size(expected));
    for (const Expected& e : expected) {
        const AudioClipPtr clip = bank.get(e.name);
        ASSERT_TRUE(clip) << e.name;
        EXPECT_EQ(clip->name(), e.name);
        EXPECT_GE(clip->length(), e.minSeconds) << e.name;
        EXPECT_LE(clip->length(), e.maxSeconds) << e.name;
        EXPECT_EQ(clip->channels(), e.channels) << e.name;
        float peak = 0;
        bool finite = true;
        for (float v : clip->samples()) {
            // Finiteness needs its own flag: std::max(peak, NaN) keeps the old peak, so a NaN
            // would slip past the level checks.
            finite = finite && std::isfinite(v);
            peak = std::max(peak, std::abs(v));
        }
        EXPECT_TRUE(finite) << e.name;
        EXPECT_LT(peak, 0.99f) << e.name << " reaches full scale";
        EXPECT_GT(peak, 0.1f) << e.name << " is audible";
    }
}

// A silent run never mixes a sound, so handing one out makes nothing until its samples are
// read; each is then exactly as long as it said it would be.
TEST(SoundBankTest, SoundsAreMadeOnlyWhenReadAndAsLongAsTheyPromised)
{
    EngineLog::clear();
    // A fresh bank is needed, since clips of the shared one may have been rendered by other tests
    // in the same process.
    const SoundBank bank = SoundBank::synthesise();
    for (const std::string& name : bank.names()) {
        const AudioClipPtr clip = bank.get(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_FALSE(clip->rendered()) << name;
        // The length must be taken before samples() is called, as that call is what makes the
        // clip.
        const std::int64_t promised = clip->frames();
        clip->samples();
        EXPECT_EQ(clip->frames(), promised) << name;
    }
    // Any line logged while the sounds were made counts as a failure and is shown as its message.
    for (const std::string& line : EngineLog::lines()) {
        ADD_FAILURE() << line;
    }
}

// Root mean square level between two times in seconds. It takes the samples as mono at 44100 Hz.
// The end is clipped to the data, and a stretch that starts past it gives 0 instead of dividing by
// zero.
float rms(const std::vector<float>& s, float from, float to)
{
    const auto a = static_cast<std::size_t>(from * 44100);
    const auto b = std::min(s.size(), static_cast<std::size_t>(to * 44100));
    double sum = 0;
    for (std::size_t i = a; i < b; ++i) {
        sum += double(s[i]) * s[i];
    }
    return b > a ? float(std::sqrt(sum / double(b - a))) : 0.0f;
}

// How much of a stretch is high-frequency: mean step between samples over mean level.
float brightness(const std::vector<float>& s, float seconds)
{
    const auto n = std::min(s.size(), static_cast<std::size_t>(seconds * 44100));
    double steps = 0;
    double level = 0;
    // Written as i + 1 < n because n - 1 would wrap round for an empty clip.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        steps += std::abs(s[i + 1] - s[i]);
        level += std::abs(s[i]);
    }
    return level > 0 ? float(steps / level) : 0.0f;
}

// A player tells the gun from a blast by ear: the cannon is a short, bright crack, the
// explosion a darker boom that goes on rumbling.
TEST(SoundBankTest, TheCannonAndTheExplosionSoundClearlyDifferent)
{
    const auto& cannon = SoundBank::shared().get("cannon")->samples();
    const auto& blast = SoundBank::shared().get("explosion")->samples();
    // Each tail is divided by the same sound's opening, so a difference in overall loudness cannot
    // decide the comparison.
    const float cannonTail = rms(cannon, 0.5f, 1.0f) / rms(cannon, 0, 0.2f);
    const float blastTail = rms(blast, 0.5f, 1.0f) / rms(blast, 0, 0.2f);
    EXPECT_GT(blastTail, 2.0f * cannonTail);
    EXPECT_GT(brightness(cannon, 0.08f), 1.3f * brightness(blast, 0.08f));
}

// Largest step between neighbouring samples, relative to the clip's peak.
float largestStep(const std::vector<float>& s, int channels, std::size_t from, std::size_t to)
{
    float step = 0;
    // Samples are interleaved, so the neighbour in the same channel lies one whole frame ahead: i
    // + 2 in a stereo clip.
    for (std::size_t i = from; i + static_cast<std::size_t>(channels) < to; ++i) {
        step = std::max(step, std::abs(s[i + static_cast<std::size_t>(channels)] - s[i]));
    }
    return step;
}

TEST(SoundBankTest, LoopsJoinWithoutAJump)
{
    for (const Expected& e : expected) {
        if (!e.loop) {
            continue;
        }
        const AudioClipPtr clip = SoundBank::shared().get(e.name);
        const auto& s = clip->samples();
        const int ch = clip->channels();
        // The jump from the last frame to the first is no larger than the clip's own steps.
        const float inside = largestStep(s, ch, 0, s.size());
        for (int c = 0; c < ch; ++c) {
            // Compares a channel's first sample with its last. In stereo, channel 0 ends at size -
            // 2 and channel 1 at size - 1.
            const float seam = std::abs(s[static_cast<std::size_t>(c)] -
                                        s[s.size() - static_cast<std::size_t>(ch - c)]);
            EXPECT_LE(seam, inside * 1.05f) << e.name << " channel " << c;
        }
    }
}

// The worst click in one channel: a second difference (a sudden change of slope or a step)
// well above any other within a few milliseconds. Loops are read wrapped, so a seam counts.
struct Click {
    // Stays 0 when nothing rises above the audible floor, which passes any upper limit.
    double ratio = 0;
    double seconds = 0;
};

// Works in two passes. The first stores the size of the second difference at each frame and the
// largest in each block of 32. The second divides each frame's value by the largest found in the
// blocks around it, so bright or noisy stretches raise their own threshold and only an isolated
// jump stands out.
Click worstClick(const AudioClip& clip, int channel, bool loop)
{
    constexpr std::int64_t block = 32;
    constexpr std::int64_t reach = 8; // blocks either side; the two next to a sample are skipped
    constexpr float audible = 0.003f;
    const auto& s = clip.samples();
    const std::int64_t n = clip.frames();
    const std::int64_t ch = clip.channels();
    const auto at = [&](std::int64_t i) {
        if (loop) {
            // The remainder keeps the sign of i in C++, so n is added: i = -1 becomes n - 1, the
            // last frame of the loop.
            i = ((i % n) + n) % n;
        } else if (i < 0 || i >= n) {
            // A one-shot is preceded by silence, so a start well away from zero shows up as a
            // step.
            return 0.0f;
        }
        return s[static_cast<std::size_t>(i * ch + channel)];
    };
    std::vector<float> curve(static_cast<std::size_t>(n));
    // Rounded up to keep a partial last block: 100 frames give (100 + 31) / 32 = 4 blocks, the
    // last holding 4 frames.
    const std::int64_t blocks = (n + block - 1) / block;
    std::vector<float> blockTop(static_cast<std::size_t>(blocks), 0.0f);
    for (std::int64_t i = 0; i < n; ++i) {
        const float d2 = std::abs(at(i) - 2 * at(i - 1) + at(i - 2));
        curve[static_cast<std::size_t>(i)] = d2;
        auto& top = blockTop[static_cast<std::size_t>(i / block)];
        top = std::max(top, d2);
    }
    Click worst;
    for (std::int64_t b = 0; b < blocks; ++b) {
        float around = 0;
        // Starts at 2 because a single step marks two consecutive second differences, which may
        // fall either side of a block boundary. Comparing with the adjacent block could then set a
        // click against itself and hide it.
        for (std::int64_t j = 2; j <= reach; ++j) {
            for (std::int64_t other : {b - j, b + j}) {
                if (loop) {
                    other = ((other % blocks) + blocks) % blocks;
                } else if (other < 0 || other >= blocks) {
                    continue;
                }
                around = std::max(around, blockTop[static_cast<std::size_t>(other)]);
            }
        }
        for (std::int64_t i = b * block; i < std::min(n, (b + 1) * block); ++i) {
            const float d2 = curve[static_cast<std::size_t>(i)];
            // With complete quiet around it, an audible jump has nothing to be divided by and gets
            // a huge ratio instead.
            const double ratio = around > 0 ? d2 / around : 1e9;
            if (d2 > audible && ratio > worst.ratio) {
                worst = Click{ratio, static_cast<double>(i) / AudioClip::sampleRate};
            }
        }
    }
    return worst;
}

TEST(SoundBankTest, NoClickInsideAnySoundNorAtALoopSeam)
{
    for (const Expected& e : expected) {
        const AudioClipPtr clip = SoundBank::shared().get(e.name);
        for (int c = 0; c < clip->channels(); ++c) {
            const Click k = worstClick(*clip, c, e.loop);
            EXPECT_LT(k.ratio, 3.0) << e.name << " channel " << c << " at " << k.seconds << " s";
        }
    }
}

TEST(SoundBankTest, OneShotsStartAndEndQuietly)
{
    for (const Expected& e : expected) {
        // A loop may start and end away from zero as long as its ends meet, so only one-shots have
        // to begin and end near silence.
        if (e.loop) {
            continue;
        }
        const auto& s = SoundBank::shared().get(e.name)->samples();
        EXPECT_LT(std::abs(s.front()), 0.05f) << e.name;
        EXPECT_LT(std::abs(s.back()), 0.05f) << e.name;
    }
}

TEST(SoundBankTest, SynthesisIsDeterministic)
{
    const SoundBank fresh = SoundBank::synthesise();
    // The samples are compared for exact equality, so noise that differed between runs would fail
    // here.
    EXPECT_EQ(fresh.get("explosion")->samples(), SoundBank::shared().get("explosion")->samples());
}

TEST(SoundBankTest, UnknownNameGivesNullAndOneLogLine)
{
    EngineLog::clear();
    EngineLog::setEcho(false);
    EXPECT_EQ(SoundBank::shared().get("kazoo"), nullptr);
    EXPECT_EQ(SoundBank::shared().get("kazoo"), nullptr);
    // The second lookup of the same name must return null again without adding another line.
    EXPECT_EQ(EngineLog::lines().size(), 1u);
    // The echo switch is shared by the whole process, so it is put back for the tests that follow.
    EngineLog::setEcho(true);
}

} // namespace
} // namespace tf
