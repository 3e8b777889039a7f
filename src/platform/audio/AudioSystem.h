#pragma once

#include <memory>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"

namespace tf {

class AudioListener;
class AudioSource;
class SdlAudioDevice;

// The audio world: every AudioSource's voice in one Mixer, heard from the active AudioListener.
// Silent by default (headless runs and tests): each frame the mixer's voices advance by the
// frame's real length, so playing state, time and one-shot removal behave as with sound.
// openDevice() sends the mix to the sound card through SDL_mixer instead; the audio thread then
// advances the voices.
class AudioSystem final : public EngineSystem {
public:
    AudioSystem();
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The current engine's audio, made on first use.
    static AudioSystem& get();

    static constexpr int systemOrder = 100;
    int order() const override { return systemOrder; }
    // Frame step 5: listener pose, volumes and pause into the mixer; finished sources read back.
    void afterLateUpdate() override;

    // Opens the default output device; false (one engine log line) when it cannot, and the
    // system stays silent.
    bool openDevice();
    void closeDevice();
    bool deviceOpen() const { return device_ != nullptr; }

    Mixer& mixer() { return mixer_; }
    Vec3 listenerPosition() const { return listenerPosition_; }
    Vec3 listenerRight() const { return listenerRight_; }
    const std::vector<AudioSource*>& sources() const { return sources_; }

    void add(AudioSource& source);
    void remove(AudioSource& source);
    // Listeners in creation order; the first active one is heard from.
    void addListener(AudioListener& listener);
    void removeListener(AudioListener& listener);

private:
    void findListener();

    Mixer mixer_;
    std::unique_ptr<SdlAudioDevice> device_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    Vec3 listenerPosition_{0, 0, 0};
    Vec3 listenerRight_{1, 0, 0};
};

} // namespace tf
