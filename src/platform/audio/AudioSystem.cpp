#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineLog.h"
#include "platform/core/Time.h"

namespace tf {

AudioSystem::AudioSystem() = default;

AudioSystem::~AudioSystem()
{
    closeDevice();
}

AudioSystem& AudioSystem::get()
{
    return Engine::current().system<AudioSystem>();
}

bool AudioSystem::openDevice()
{
    if (device_) {
        return true;
    }
    // Before the device starts: its thread must find every clip it mixes already made.
    mixer_.setRendering(true);
    auto device = std::make_unique<SdlAudioDevice>(mixer_);
    std::string error;
    if (!device->open(error)) {
        mixer_.setRendering(false);
        EngineLog::write("[audio] no sound device (" + error + "); playing silently");
        return false;
    }
    device_ = std::move(device);
    return true;
}

void AudioSystem::closeDevice()
{
    device_.reset();
    mixer_.setRendering(false);
}

void AudioSystem::add(AudioSource& source)
{
    sources_.push_back(&source);
}

void AudioSystem::remove(AudioSource& source)
{
    std::erase(sources_, &source);
}

void AudioSystem::addListener(AudioListener& listener)
{
    listeners_.push_back(&listener);
}

void AudioSystem::removeListener(AudioListener& listener)
{
    std::erase(listeners_, &listener);
}

void AudioSystem::findListener()
{
    // The listeners' own list, not a search of every component each frame; creation order
    // picks the same one the engine's search would.
    for (const AudioListener* l : listeners_) {
        if (!l->destroyed() && l->gameObject().activeInHierarchy()) {
            listenerPosition_ = l->transform().position();
            listenerRight_ = l->transform().right();
            return;
        }
    }
    listenerPosition_ = Vec3(0);
    listenerRight_ = Vec3(1, 0, 0);
}

void AudioSystem::afterLateUpdate()
{
    findListener();
    mixer_.setGlobalPause(AudioListener::paused());
    mixer_.setMasterVolume(AudioListener::volume());
    for (AudioSource* s : sources_) {
        if (!s->destroyed()) {
            s->pushToMixer(listenerPosition_, listenerRight_);
        }
    }
    if (!device_) {
        mixer_.advance(Time::unscaledDeltaTime());
    }
    // A listener that was destroyed mid-loop cannot change sources_; destroy() is deferred.
    for (AudioSource* s : sources_) {
        if (s->destroyed()) {
            continue;
        }
        const bool silent = s->syncFromMixer();
        if (silent && s->destroyWhenDone_ && !s->gameObject().destroyPending()) {
            destroy(s->gameObject());
        }
    }
}

} // namespace tf
