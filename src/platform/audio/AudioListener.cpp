/*
 * Keeps listeners registered with the audio system while they exist, and holds the pause flag and
 * master volume shared by all.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace tf {

AudioListener::AudioListener()
{
    AudioSystem::get().addListener(*this);
}

AudioListener::~AudioListener()
{
    // During shutdown the engine or its audio system may already be gone.
    if (Engine::exists()) {
        if (AudioSystem* audio = Engine::current().findSystem<AudioSystem>()) {
            audio->removeListener(*this);
        }
    }
}

void AudioListener::setVolume(float volume)
{
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioListener::resetStatics()
{
    paused_ = false;
    volume_ = 1;
}

} // namespace tf
