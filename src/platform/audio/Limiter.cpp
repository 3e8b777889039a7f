#include "platform/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace tf {

Limiter::Limiter(int sampleRate)
    : decay_(std::exp(-1.0f / (releaseSeconds * static_cast<float>(sampleRate))))
{
}

void Limiter::process(float* stereo, int frames)
{
    for (int i = 0; i < frames; ++i) {
        float& l = stereo[2 * i];
        float& r = stereo[2 * i + 1];
        // The envelope jumps to a new peak and decays slowly, so the gain is near constant
        // across a waveform's cycle: turned down whole, not flattened at the top.
        envelope_ = std::max(std::max(std::abs(l), std::abs(r)), envelope_ * decay_);
        gain_ = envelope_ > ceiling ? ceiling / envelope_ : 1.0f;
        l *= gain_;
        r *= gain_;
    }
}

} // namespace tf
