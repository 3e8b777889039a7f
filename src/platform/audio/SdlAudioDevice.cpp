#include "platform/audio/SdlAudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"

namespace tf {

SdlAudioDevice::~SdlAudioDevice()
{
    close();
}

bool SdlAudioDevice::open(std::string& error)
{
    if (open_) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // No allowed changes: SDL converts to whatever the card wants, so the hook always gets
    // float stereo at our rate.
    if (Mix_OpenAudioDevice(AudioClip::sampleRate, AUDIO_F32SYS, 2, 512, nullptr, 0) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_HookMusic(&SdlAudioDevice::hook, this);
    open_ = true;
    return true;
}

void SdlAudioDevice::close()
{
    if (!open_) {
        return;
    }
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

void SdlAudioDevice::hook(void* self, unsigned char* stream, int bytes)
{
    auto* device = static_cast<SdlAudioDevice*>(self);
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    device->mixer_.render(reinterpret_cast<float*>(stream), frames);
}

} // namespace tf
