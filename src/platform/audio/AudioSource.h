#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace tf {

class AudioSystem;

// Logarithmic: loud near minDistance, falling like minDistance / distance and eased so it
// reaches silence at maxDistance. Linear: straight from full at minDistance to silence at
// maxDistance. Both are full volume within minDistance.
enum class AudioRolloff { Logarithmic, Linear };

// Plays a clip from its object: 2D (spatialBlend 0) at its volume and pan, or 3D (1), fading
// with the distance to the AudioListener and panned to its side. A source on an object that
// becomes inactive, or that is disabled, stops; one that becomes active and enabled with
// playOnAwake starts its clip. Playback runs on real time: the game's time scale does not slow
// it, the listener's pause holds it.
class AudioSource final : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    AudioClipPtr clip;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;
    bool ignoreListenerPause = false;
    float spatialBlend = 0; // 0 2D, 1 3D
    float minDistance = 1;
    float maxDistance = 500;
    AudioRolloff rolloffMode = AudioRolloff::Logarithmic;
    float panStereo = 0; // -1 left .. 1 right, for the 2D part

    float volume() const { return volume_; }
    void setVolume(float volume); // clamped to 0..1
    float pitch() const { return pitch_; }
    void setPitch(float pitch); // clamped to 0..3

    // Starts clip from the beginning (restarting it if it plays).
    void play();
    void pause();
    void unPause();
    // Stops the clip and this source's one-shots.
    void stop();
    // Playing and not paused by pause(); still true while the listener's pause holds it.
    bool isPlaying() const;
    bool isPaused() const { return playing_ && paused_; }
    // Seconds into the clip.
    float time() const;
    void setTime(float seconds);

    // Plays clip once over whatever this source plays, at volume * volumeScale, following this
    // source's position; does not change isPlaying().
    void playOneShot(AudioClipPtr oneShot, float volumeScale = 1);
    int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

    // A new object "One shot audio" at position with a 3D source playing clip; the object is
    // destroyed when the clip ends.
    static AudioSource& playClipAtPoint(AudioClipPtr clip, const Vec3& position, float volume = 1);
    // The object is destroyed once nothing plays on this source any more.
    void setDestroyObjectWhenDone(bool destroy) { destroyWhenDone_ = destroy; }

    // Gain from distance alone (0..1), by the rolloff mode.
    float attenuationAt(float distance) const;
    // Gains, pitch and flags for a listener at listenerPosition facing with listenerRight.
    VoiceParams voiceParams(const Vec3& listenerPosition, const Vec3& listenerRight,
                            float volumeScale = 1) const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class AudioSystem;
    // Reads back what the mixer did this frame; true when nothing plays on this source.
    bool syncFromMixer();
    void pushToMixer(const Vec3& listenerPosition, const Vec3& listenerRight);

    struct OneShot {
        Mixer::VoiceId voice;
        float volumeScale;
    };

    AudioSystem* system_;
    Mixer::VoiceId voice_ = 0;
    std::vector<OneShot> oneShots_;
    float volume_ = 1;
    float pitch_ = 1;
    bool playing_ = false;
    bool paused_ = false;
    bool destroyWhenDone_ = false;
};

} // namespace tf
