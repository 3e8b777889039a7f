/*
 * Holds a sound as interleaved float samples, either given at construction or made by a callback
 * when samples() is first called. The length is fixed from the start in both cases, so playback
 * can count on it before any sample exists.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/EngineLog.h"

namespace tf {

AudioClip::AudioClip(std::string name, int channels, std::vector<float> interleaved)
    : name_(std::move(name)), channels_(channels), frames_(0), samples_(std::move(interleaved))
{
    // Must come before the modulo and division below, which a channel count of 0 would break.
    if (channels_ != 1 && channels_ != 2) {
        throw std::invalid_argument("audio clip '" + name_ + "': " + std::to_string(channels_) +
                                    " channels (only 1 or 2 are played)");
    }
    if (samples_.size() % static_cast<std::size_t>(channels_) != 0) {
        throw std::invalid_argument("audio clip '" + name_ +
                                    "': " + std::to_string(samples_.size()) +
                                    " samples is not a whole number of stereo frames");
    }
    frames_ = static_cast<std::int64_t>(samples_.size()) / channels_;
}

// Delegates with an empty buffer to reuse the channel check, then sets the promised length; a
// negative one becomes 0.
AudioClip::AudioClip(std::string name, int channels, std::int64_t frames, Render render)
    : AudioClip(std::move(name), channels, {})
{
    frames_ = std::max<std::int64_t>(frames, 0);
    render_ = std::move(render);
}

const std::vector<float>& AudioClip::samples() const
{
    if (render_) {
        // Threads that arrive during the first render wait for it. If render_ throws, the flag
        // stays unset and the next call tries again.
        std::call_once(once_, [this] {
            samples_ = render_();
            // The length was promised up front and voices already play against it.
            const auto promised = static_cast<std::size_t>(frames_ * channels_);
            if (samples_.size() != promised) {
                EngineLog::write("[audio] sound '" + name_ + "' was made " +
                                 std::to_string(samples_.size()) + " samples long, not the " +
                                 std::to_string(promised) + " it promised");
                // Cuts the surplus or pads with silence: 100 stereo frames promise 200 samples, so
                // 150 gain 50 zeros.
                samples_.resize(promised);
            }
            rendered_ = true;
        });
    }
    return samples_;
}

std::shared_ptr<const AudioClip> AudioClip::fromInt16(std::string name, int channels,
                                                      const std::vector<std::int16_t>& samples)
{
    std::vector<float> f(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Maps -32768 to exactly -1 and 32767 to just under 1.
        f[i] = static_cast<float>(samples[i]) / 32768.0f;
    }
    return std::make_shared<const AudioClip>(std::move(name), channels, std::move(f));
}

} // namespace tf
