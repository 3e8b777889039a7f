#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tf {

// Immutable sound data at 44100 Hz, mono or stereo, kept as interleaved floats (-1..1).
// Shared between sources through AudioClipPtr; the mixer thread reads it without locks.
class AudioClip {
public:
    static constexpr int sampleRate = 44100;

    // Throws std::invalid_argument for a channel count other than 1 or 2, or a sample count
    // that is not a whole number of frames.
    AudioClip(std::string name, int channels, std::vector<float> interleaved);
    static std::shared_ptr<const AudioClip> fromInt16(std::string name, int channels,
                                                      const std::vector<std::int16_t>& samples);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    std::int64_t frames() const { return frames_; }
    // Seconds.
    float length() const { return static_cast<float>(frames_) / sampleRate; }
    const std::vector<float>& samples() const { return samples_; }

private:
    std::string name_;
    int channels_;
    std::int64_t frames_;
    std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace tf
