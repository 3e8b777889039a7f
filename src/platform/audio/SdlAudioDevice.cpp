#include "platform/audio/SdlAudioDevice.h"

#include <cstdio>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"

namespace tf {

namespace {

// Sends stderr to /dev/null while it lives.
class QuietStderr {
public:
    QuietStderr() : saved_(dup(STDERR_FILENO))
    {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) {
            std::fflush(stderr);
            dup2(null, STDERR_FILENO);
        }
        if (null >= 0) {
            ::close(null);
        }
    }
    ~QuietStderr()
    {
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_;
};

} // namespace

SdlAudioDevice::~SdlAudioDevice()
{
    close();
}

bool SdlAudioDevice::open(std::string& error)
{
    if (open_) {
        return true;
    }
    // The sound library (ALSA) writes a screenful of its own for a machine without a card;
    // the audio system's one line says what matters.
    const QuietStderr quiet;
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
