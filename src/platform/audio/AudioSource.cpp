/*
 * Drives the mixer voices of one object: a main voice for its clip and one-shot voices layered
 * over it. voiceParams() turns the source's settings and the listener's place into gains and
 * flags, which reach the mixer when a voice starts and again through pushToMixer().
 * syncFromMixer() works the other way and forgets voices that have ended. Voice id 0 means no
 * voice.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace tf {

AudioSource::AudioSource() : system_(&AudioSystem::get())
{
    system_->add(*this);
}

AudioSource::~AudioSource()
{
    // The engine destroys its systems after every object, so system_ is still alive here.
    system_->mixer().stop(voice_);
    for (const OneShot& s : oneShots_) {
        system_->mixer().stop(s.voice);
    }
    system_->remove(*this);
}

void AudioSource::setVolume(float volume)
{
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::setPitch(float pitch)
{
    pitch_ = std::clamp(pitch, 0.0f, 3.0f);
}

void AudioSource::play()
{
    Mixer& mixer = system_->mixer();
    // The old voice goes first, so a call that returns early for want of a clip or an active
    // object still leaves the source silent and unpaused.
    mixer.stop(voice_);
    voice_ = 0;
    playing_ = false;
    paused_ = false;
    if (!clip || !isActiveAndEnabled()) {
        return;
    }
    voice_ = mixer.play(clip, voiceParams(system_->listenerPosition(), system_->listenerRight()));
    playing_ = voice_ != 0;
}

void AudioSource::pause()
{
    if (playing_) {
        paused_ = true;
        pushToMixer(system_->listenerPosition(), system_->listenerRight());
    }
}

void AudioSource::unPause()
{
    if (playing_ && paused_) {
        paused_ = false;
        pushToMixer(system_->listenerPosition(), system_->listenerRight());
    }
}

void AudioSource::stop()
{
    Mixer& mixer = system_->mixer();
    mixer.stop(voice_);
    for (const OneShot& s : oneShots_) {
        mixer.stop(s.voice);
    }
    oneShots_.clear();
    voice_ = 0;
    playing_ = false;
    paused_ = false;
}

bool AudioSource::isPlaying() const
{
    return playing_ && !paused_;
}

float AudioSource::time() const
{
    return playing_ ? static_cast<float>(system_->mixer().position(voice_) / AudioClip::sampleRate)
                    : 0.0f;
}

void AudioSource::setTime(float seconds)
{
    // Mixer positions count frames, so 1.5 s is 66150.
    system_->mixer().seek(voice_, static_cast<double>(seconds) * AudioClip::sampleRate);
}

void AudioSource::playOneShot(AudioClipPtr oneShot, float volumeScale)
{
    if (!oneShot || !isActiveAndEnabled()) {
        return;
    }
    VoiceParams p = voiceParams(system_->listenerPosition(), system_->listenerRight(), volumeScale);
    // A one-shot ignores the source's loop flag and pause(), which act on the main voice only.
    p.loop = false;
    p.paused = false;
    if (const Mixer::VoiceId id = system_->mixer().play(std::move(oneShot), p)) {
        oneShots_.push_back(OneShot{id, volumeScale});
    }
}

AudioSource& AudioSource::playClipAtPoint(AudioClipPtr clip, const Vec3& position, float volume)
{
    GameObject& obj = createObject("One shot audio");
    obj.transform().setPosition(position);
    // playOnAwake is off by default, so nothing sounds until play() below, after the fields are
    // set.
    AudioSource& source = obj.addComponent<AudioSource>();
    source.clip = std::move(clip);
    source.spatialBlend = 1;
    source.setVolume(volume);
    source.setDestroyObjectWhenDone(true);
    source.play();
    return source;
}

float AudioSource::attenuationAt(float distance) const
{
    // These floors keep lo above zero and hi above lo, so neither formula below divides by zero.
    const float lo = std::max(minDistance, 1e-3f);
    const float hi = std::max(maxDistance, lo + 1e-3f);
    if (distance <= lo) {
        return 1;
    }
    if (distance >= hi) {
        return 0;
    }
    if (rolloffMode == AudioRolloff::Linear) {
        return (hi - distance) / (hi - lo);
    }
    // min/d, shifted and stretched so that it ends at exactly zero at maxDistance.
    const float floor = lo / hi;
    // With distances 1 and 5, floor is 0.2, and a source at 2 gets (0.5 - 0.2) / 0.8 = 0.375;
    // linear rolloff would give 0.75.
    return (lo / distance - floor) / (1 - floor);
}

VoiceParams AudioSource::voiceParams(const Vec3& listenerPosition, const Vec3& listenerRight,
                                     float volumeScale) const
{
    const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    const Vec3 toSource = transform().position() - listenerPosition;
    const float distance = glm::length(toSource);
    // A blend of 0 cancels the distance; attenuation 0.4 at blend 0.5 gives 0.7.
    const float spatialGain = 1 + (attenuationAt(distance) - 1) * blend;
    // 1 is fully to the listener's right, -1 fully left. A source at the listener's own position
    // has no direction and counts as centred.
    const float side = distance > 1e-4f ? glm::dot(toSource / distance, listenerRight) : 0.0f;
    const float pan = std::clamp(panStereo + (side - panStereo) * blend, -1.0f, 1.0f);
    // Equal power, scaled so that the centre plays at full gain in both channels.
    const float angle = (pan + 1) * 0.25f * 3.14159265f;
    // Muting only zeroes the gain, so the voice keeps its place and runs on.
    const float gain = mute ? 0.0f : volume_ * volumeScale * spatialGain;
    VoiceParams p;
    p.gainLeft = gain * std::cos(angle) * std::sqrt(2.0f);
    p.gainRight = gain * std::sin(angle) * std::sqrt(2.0f);
    p.pitch = pitch_;
    p.loop = loop;
    p.paused = paused_;
    p.ignoreGlobalPause = ignoreListenerPause;
    return p;
}

void AudioSource::pushToMixer(const Vec3& listenerPosition, const Vec3& listenerRight)
{
    Mixer& mixer = system_->mixer();
    if (voice_ != 0) {
        mixer.set(voice_, voiceParams(listenerPosition, listenerRight));
    }
    for (const OneShot& s : oneShots_) {
        VoiceParams p = voiceParams(listenerPosition, listenerRight, s.volumeScale);
        // Repeats the overrides of playOneShot(); without them this update would give one-shots
        // the source's own loop and pause flags.
        p.loop = false;
        p.paused = false;
        mixer.set(s.voice, p);
    }
}

bool AudioSource::syncFromMixer()
{
    Mixer& mixer = system_->mixer();
    // The clip ran out in the mixer, so the state is cleared as stop() would, but one-shots still
    // sounding are kept.
    if (voice_ != 0 && !mixer.active(voice_)) {
        voice_ = 0;
        playing_ = false;
        paused_ = false;
    }
    std::erase_if(oneShots_, [&](const OneShot& s) { return !mixer.active(s.voice); });
    return voice_ == 0 && oneShots_.empty();
}

void AudioSource::onEnable()
{
    if (playOnAwake) {
        play();
    }
}

void AudioSource::onDisable()
{
    // Also drops one-shots and the pause, so enabling again starts the clip from the beginning,
    // and only with playOnAwake.
    stop();
}

} // namespace tf
