#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Limiter.h"

namespace tf {

// How one voice is heard: per-channel gains after volume, distance and pan.
struct VoiceParams {
    float gainLeft = 1;
    float gainRight = 1;
    float pitch = 1; // playback speed; 0 holds the voice where it is
    bool loop = false;
    bool paused = false;
    bool ignoreGlobalPause = false;
};

// Plays clips as voices into one stereo stream at 44100 Hz: linear-interpolated resampling for
// pitch, gain ramps across each block so volume changes and pauses do not click, and a short
// fade for stopped voices. Thread-safe: the device's audio thread renders while the game thread
// starts, changes and reads voices. Without a device, advance() moves the same voices on by time.
class Mixer {
public:
    using VoiceId = std::uint32_t;
    static constexpr int fadeFrames = 220;

    Mixer() = default;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // A null clip gives 0, which no call recognises as a voice.
    VoiceId play(AudioClipPtr clip, const VoiceParams& params, double startFrame = 0);
    void set(VoiceId id, const VoiceParams& params);
    void stop(VoiceId id);
    void seek(VoiceId id, double frame);
    bool active(VoiceId id) const;
    // Frames into the clip; 0 for a voice that is not active.
    double position(VoiceId id) const;
    int voiceCount() const;

    // Set while a device renders the mix: clips made on first read are then made when played,
    // on the caller's thread, never on the audio thread.
    void setRendering(bool rendering);

    void setGlobalPause(bool paused);
    void setMasterVolume(float volume);

    // Moves every running voice on by seconds of playback (the silent backend).
    void advance(double seconds);
    // Mixes frames of interleaved stereo into out (overwriting it) and moves the voices on.
    void render(float* out, int frames);

private:
    struct Voice {
        VoiceId id;
        AudioClipPtr clip;
        double position;
        VoiceParams params;
        float currentLeft;
        float currentRight;
        int fadeLeft = -1; // frames of fade-out left once stopped; -1 while playing
    };

    bool running(const Voice& v) const;
    // Adds the voice into out, ramping to silence when toSilence; false when a non-looping voice
    // reached its end.
    bool mixVoice(Voice& v, float* out, int frames, bool toSilence = false);
    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<Voice> fading_;
    VoiceId nextId_ = 1;
    std::atomic<bool> rendering_ = false;
    bool globalPause_ = false;
    float master_ = 1;
    Limiter limiter_;
};

} // namespace tf
