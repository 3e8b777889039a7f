/*
 * Provides the numeric work behind synthesised sounds: filter coefficients, single-cycle
 * wavetables, and in-place operations on sample buffers. Mono buffers can be faded at the edges or
 * closed into a loop, then added to an interleaved stereo buffer whose end wraps to its start. The
 * mixing functions add to what is there without limiting, so normalise() belongs after the last
 * layer when a set peak is wanted.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <array>

namespace tf::synth {

// Dividing by a0 here spares process() a division per sample. The filter history is left alone, so
// the frequency can be swept while a sound is running. q must be above zero because it is a
// divisor.
void BandPass::set(float hz, float q)
{
    // The clamp keeps the centre below half the sample rate: 30000 Hz becomes 0.45 * 44100 = 19845
    // Hz.
    const float w = twoPi * std::clamp(hz, 10.0f, rate * 0.45f) / rate;
    const float alpha = std::sin(w) / (2 * q);
    const float a0 = 1 + alpha;
    b0_ = alpha / a0;
    b2_ = -alpha / a0;
    a1_ = -2 * std::cos(w) / a0;
    a2_ = (1 - alpha) / a0;
}

template <class F> Wavetable::Wavetable(F harmonicAmplitude, int harmonics)
{
    // The loop includes i == size, filling one extra entry that repeats the start of the cycle.
    // at() needs it to interpolate from entry 2047 to 2048.
    for (int i = 0; i <= size; ++i) {
        const double phase = static_cast<double>(i) / size;
        double v = 0;
        for (int h = 1; h <= harmonics; ++h) {
            v += harmonicAmplitude(h) * std::sin(2 * 3.14159265358979 * h * phase);
        }
        table_[static_cast<std::size_t>(i)] = static_cast<float>(v);
    }
    float peak = 0;
    for (float v : table_) {
        peak = std::max(peak, std::abs(v));
    }
    // Summed harmonics can exceed 1, so the table is scaled to a peak of 1. At least one harmonic
    // must be nonzero, or this divides by zero.
    for (float& v : table_) {
        v /= peak;
    }
}

const Wavetable& Wavetable::sine()
{
    static const Wavetable t([](int h) { return h == 1 ? 1.0 : 0.0; }, 1);
    return t;
}

const Wavetable& Wavetable::saw()
{
    // The 24th harmonic reaches half the sample rate at 22050 / 24, about 919 Hz; notes above that
    // alias.
    static const Wavetable t([](int h) { return 1.0 / h; }, 24);
    return t;
}

const Wavetable& Wavetable::triangle()
{
    // Signs alternate over the odd harmonics: h = 1 gives 1, h = 3 gives -1/9, h = 5 gives 1/25,
    // and even h gives 0.
    static const Wavetable t(
        [](int h) { return h % 2 == 1 ? ((h / 2) % 2 == 0 ? 1.0 : -1.0) / (h * h) : 0.0; }, 15);
    return t;
}

void normalise(Buffer& samples, float peak)
{
    // Eight running maxima so the scan of a long music loop is not one serial chain.
    std::array<float, 8> tops{};
    const std::size_t n = samples.size();
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        for (std::size_t k = 0; k < 8; ++k) {
            const float v = std::abs(samples[i + k]);
            tops[k] = tops[k] < v ? v : tops[k];
        }
    }
    // Leftovers join the first maximum: with 19 samples, two blocks cover 16 and the last 3 land
    // here.
    for (; i < n; ++i) {
        tops[0] = std::max(tops[0], std::abs(samples[i]));
    }
    const float top = *std::max_element(tops.begin(), tops.end());
    // An empty or silent buffer has no peak to scale by and stays unchanged.
    if (top > 0) {
        const float k = peak / top;
        for (float& v : samples) {
            v *= k;
        }
    }
}

void fadeEdges(Buffer& mono, float fadeInSeconds, float fadeOutSeconds)
{
    const int n = static_cast<int>(mono.size());
    // Fades are cut to the clip's length. Where the two overlap, both gains apply, and a
    // zero-length fade skips its loop and so its division.
    const int in = std::min(n, framesFor(fadeInSeconds));
    const int out = std::min(n, framesFor(fadeOutSeconds));
    for (int i = 0; i < in; ++i) {
        mono[static_cast<std::size_t>(i)] *= static_cast<float>(i) / static_cast<float>(in);
    }
    for (int i = 0; i < out; ++i) {
        mono[static_cast<std::size_t>(n - 1 - i)] *= static_cast<float>(i) /
                                                     static_cast<float>(out);
    }
}

// At i = 0 the head is entirely mono[loopFrames], the sample that naturally follows the last one
// kept, so the wrap is continuous. With 1100 samples and loopFrames 1000, the tail is 100 and i =
// 50 blends both halves equally. A buffer shorter than loopFrames gets no blend and is padded with
// silence.
void closeLoop(Buffer& mono, int loopFrames)
{
    const int tail = static_cast<int>(mono.size()) - loopFrames;
    for (int i = 0; i < tail; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(tail);
        auto& head = mono[static_cast<std::size_t>(i)];
        head = head * t +
               mono[static_cast<std::size_t>(loopFrames) + static_cast<std::size_t>(i)] * (1 - t);
    }
    mono.resize(static_cast<std::size_t>(loopFrames));
}

void mixInto(Buffer& stereo, const Buffer& src, std::int64_t start, float gainLeft, float gainRight)
{
    const auto total = static_cast<std::int64_t>(stereo.size() / 2);
    // The second modulo brings negative starts into range: with total 10, -3 becomes 7 and 12
    // becomes 2. The stereo buffer must hold at least one frame.
    std::int64_t at = ((start % total) + total) % total;
    std::size_t i = 0;
    while (i < src.size()) {
        // Each run stops at the buffer's end or the source's end, so a source longer than the
        // buffer laps it as often as needed.
        const std::int64_t run = std::min<std::int64_t>(total - at,
                                                        static_cast<std::int64_t>(src.size() - i));
        // Source and destination never overlap; saying so lets the loop vectorise.
        float* __restrict out = stereo.data() + 2 * at;
        const float* __restrict in = src.data() + i;
        for (std::int64_t k = 0; k < run; ++k) {
            out[2 * k] += in[k] * gainLeft;
            out[2 * k + 1] += in[k] * gainRight;
        }
        i += static_cast<std::size_t>(run);
        at = 0;
    }
}

void addStereo(Buffer& stereo, const Buffer& src, std::int64_t start)
{
    const auto total = static_cast<std::int64_t>(stereo.size() / 2);
    std::int64_t at = ((start % total) + total) % total;
    std::size_t i = 0;
    while (i < src.size()) {
        // Runs count floats here, not frames: with total 10 and at 8, the first run is 4 floats,
        // and the rest continues from frame 0.
        const std::size_t run = std::min(static_cast<std::size_t>(2 * (total - at)),
                                         src.size() - i);
        float* __restrict out = stereo.data() + 2 * at;
        const float* __restrict in = src.data() + i;
        std::size_t k = 0;
        // Fixed-size blocks vectorise at -O2; the remainder goes one by one.
        for (; k + 16 <= run; k += 16) {
            for (std::size_t j = 0; j < 16; ++j) {
                out[k + j] += in[k + j];
            }
        }
        for (; k < run; ++k) {
            out[k] += in[k];
        }
        i += run;
        at = 0;
    }
}

} // namespace tf::synth
