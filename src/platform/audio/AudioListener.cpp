#include "platform/audio/AudioListener.h"

#include <algorithm>

namespace tf {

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
