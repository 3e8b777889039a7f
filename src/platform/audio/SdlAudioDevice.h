#pragma once

#include <string>

namespace tf {

class Mixer;

// The sound card through SDL_mixer: 44100 Hz float stereo, the Mixer rendered into SDL_mixer's
// music hook on the audio thread.
class SdlAudioDevice {
public:
    explicit SdlAudioDevice(Mixer& mixer) : mixer_(mixer) {}
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // False with the reason in error.
    bool open(std::string& error);
    void close();

private:
    static void hook(void* self, unsigned char* stream, int bytes);

    Mixer& mixer_;
    bool open_ = false;
};

} // namespace tf
