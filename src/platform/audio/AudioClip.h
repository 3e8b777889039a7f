#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tf {

// Immutable sound data at 44100 Hz, mono or stereo, kept as interleaved floats (-1..1).
// Shared between sources through AudioClipPtr; the mixer thread reads it without locks.
// A clip may be made with its length only and its samples the first time they are read: a run
// that never mixes it (silent, as headless runs are) never pays for them.
class AudioClip {
public:
    static constexpr int sampleRate = 44100;
    using Render = std::function<std::vector<float>()>;

    // Throws std::invalid_argument for a channel count other than 1 or 2, or a sample count
    // that is not a whole number of frames.
    AudioClip(std::string name, int channels, std::vector<float> interleaved);
    // A clip of frames frames whose samples render makes on first read; it must make
    // channels * frames of them.
    AudioClip(std::string name, int channels, std::int64_t frames, Render render);
    static std::shared_ptr<const AudioClip> fromInt16(std::string name, int channels,
                                                      const std::vector<std::int16_t>& samples);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    std::int64_t frames() const { return frames_; }
    // Seconds.
    float length() const { return static_cast<float>(frames_) / sampleRate; }
    // Made here on the first call for a clip made with its length only; any thread may call.
    const std::vector<float>& samples() const;
    bool rendered() const { return !render_ || rendered_; }

private:
    std::string name_;
    int channels_;
    std::int64_t frames_;
    Render render_;
    mutable std::once_flag once_;
    mutable std::atomic<bool> rendered_ = false;
    mutable std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace tf
