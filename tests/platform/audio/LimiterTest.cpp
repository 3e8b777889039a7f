#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/Limiter.h"

namespace tf {
namespace {

std::vector<float> tone(float amplitude, int frames)
{
    std::vector<float> s(static_cast<std::size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        const float v = amplitude * std::sin(static_cast<float>(i) * 0.07f);
        s[2 * static_cast<std::size_t>(i)] = v;
        s[2 * static_cast<std::size_t>(i) + 1] = -v;
    }
    return s;
}

float peak(const std::vector<float>& s)
{
    float p = 0;
    for (float v : s) {
        p = std::max(p, std::abs(v));
    }
    return p;
}

// Twelve sounds at full scale summed: the bus stays under its ceiling with the waveform's
// shape kept (no flat tops), and a quiet passage after it recovers to full gain.
TEST(Limiter, ManyLoudSoundsStayUnderTheCeilingAndQuietOnesPassUntouched)
{
    Limiter limiter;
    std::vector<float> loud = tone(12.0f, 4410);
    limiter.process(loud.data(), 4410);
    EXPECT_LE(peak(loud), Limiter::ceiling + 1e-4f);
    EXPECT_GT(peak(loud), Limiter::ceiling * 0.95f);
    // Past the first peak one gain serves a whole cycle: the wave is scaled, not flattened.
    const std::vector<float> in = tone(12.0f, 4410);
    for (std::size_t i = 2000; i < 2200; i += 2) {
        if (std::abs(in[i]) > 1.0f) {
            EXPECT_NEAR(loud[i] / in[i], loud[2100] / in[2100], 0.01f) << "sample " << i;
        }
    }

    std::vector<float> rest(2 * 44100, 0.0f);
    limiter.process(rest.data(), 44100);
    std::vector<float> quiet = tone(0.3f, 4410);
    const std::vector<float> before = quiet;
    limiter.process(quiet.data(), 4410);
    for (std::size_t i = 0; i < quiet.size(); ++i) {
        ASSERT_NEAR(quiet[i], before[i], 1e-3f) << "sample " << i;
    }
}

} // namespace
} // namespace tf
