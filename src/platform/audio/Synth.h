#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tf::synth {

constexpr float rate = 44100;
constexpr float twoPi = 6.28318531f;

using Buffer = std::vector<float>;

inline int framesFor(float seconds)
{
    return static_cast<int>(std::lround(seconds * rate));
}

inline float noteHz(float midiNote)
{
    return 440.0f * std::exp2((midiNote - 69) / 12);
}

// Deterministic white noise in -1..1 (xorshift), so every run synthesises the same sounds.
class Noise {
public:
    explicit Noise(std::uint32_t seed = 0x9e3779b9u) : state_(seed | 1u) {}
    float next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) * (2.0f / 4294967296.0f) - 1.0f;
    }

private:
    std::uint32_t state_;
};

class LowPass {
public:
    explicit LowPass(float hz = 1000) { setCutoff(hz); }
    void setCutoff(float hz) { a_ = 1 - std::exp(-twoPi * hz / rate); }
    float process(float x) { return y_ += a_ * (x - y_); }

private:
    float a_ = 0;
    float y_ = 0;
};

// Constant-peak band-pass biquad.
class BandPass {
public:
    BandPass(float hz, float q) { set(hz, q); }
    void set(float hz, float q);
    float process(float x)
    {
        const float y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    float b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One cycle of a waveform, read with linear interpolation: oscillators without a sin() call
// per sample, which keeps start-up synthesis fast.
class Wavetable {
public:
    static constexpr int size = 2048;
    static const Wavetable& sine();
    // Band-limited saw of the first 24 harmonics (soft enough for bass and pads).
    static const Wavetable& saw();
    // Odd harmonics falling as 1/n^2.
    static const Wavetable& triangle();

    float at(float phase) const // phase in cycles, 0..1
    {
        const float p = phase * size;
        const int i = static_cast<int>(p);
        const float f = p - static_cast<float>(i);
        return table_[i] + (table_[i + 1] - table_[i]) * f;
    }

private:
    template <class F> explicit Wavetable(F harmonicAmplitude, int harmonics);
    std::array<float, size + 1> table_{};
};

class Oscillator {
public:
    explicit Oscillator(const Wavetable& table, float hz = 0, float phase = 0)
        : table_(&table), phase_(phase)
    {
        setFrequency(hz);
    }
    void setFrequency(float hz) { increment_ = std::clamp(hz / rate, 0.0f, 0.5f); }
    float next()
    {
        const float v = table_->at(phase_);
        phase_ += increment_;
        if (phase_ >= 1.0f) {
            phase_ -= 1.0f; // frequencies stay below the sample rate
        }
        return v;
    }

private:
    const Wavetable* table_;
    float phase_;
    float increment_ = 0;
};

// Per-sample multiplier for an exponential decay with the given time constant.
inline float decayFactor(float seconds)
{
    return std::exp(-1.0f / (seconds * rate));
}

// Linear attack, then exponential decay.
class Envelope {
public:
    Envelope(float attackSeconds, float decaySeconds)
        : attackFrames_(std::max(1, framesFor(attackSeconds))), decay_(decayFactor(decaySeconds))
    {
    }
    bool finished() const { return frame_ >= attackFrames_ && level_ < 1e-4f; }
    float next()
    {
        if (frame_ < attackFrames_) {
            return static_cast<float>(++frame_) / static_cast<float>(attackFrames_);
        }
        level_ *= decay_;
        return level_;
    }

private:
    int attackFrames_;
    float decay_;
    int frame_ = 0;
    float level_ = 1;
};

// Scales so the largest magnitude is peak.
void normalise(Buffer& samples, float peak);
// Short linear fades at both ends so a one-shot starts and stops without a click.
void fadeEdges(Buffer& mono, float fadeInSeconds, float fadeOutSeconds);
// mono holds loopFrames plus a tail; the tail is crossfaded into the start and dropped, so the
// clip repeats without a seam.
void closeLoop(Buffer& mono, int loopFrames);
// Adds src (mono) into the interleaved stereo dst from frame start, wrapping past the end so a
// music loop's tails land at its beginning.
void mixInto(Buffer& stereo, const Buffer& src, std::int64_t start, float gainLeft,
             float gainRight);
// Adds interleaved stereo src into stereo dst from frame start, wrapping like mixInto.
void addStereo(Buffer& stereo, const Buffer& src, std::int64_t start);

} // namespace tf::synth
