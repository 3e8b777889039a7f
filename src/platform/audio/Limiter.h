#pragma once

namespace tf {

// The master bus's peak limiter: a stereo frame louder than the ceiling is turned down at once
// to sit on it, and the gain recovers smoothly afterwards, so many sounds at once get quieter
// together instead of clipping into distortion. Quiet material passes untouched.
class Limiter {
public:
    static constexpr float ceiling = 0.98f;
    static constexpr float releaseSeconds = 0.18f;

    explicit Limiter(int sampleRate = 44100);

    // Scales interleaved stereo frames in place.
    void process(float* stereo, int frames);
    float gain() const { return gain_; }

private:
    float decay_;
    float envelope_ = 0;
    float gain_ = 1;
};

} // namespace tf
