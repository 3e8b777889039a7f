/*
 * Turns a tank's driving state into sound each frame. start() looks up the controller and puts
 * three looping sources on child objects; update() reads engine, speed and brake state and passes
 * each loop its volume and on/off state through keep(). The references are tested before use, so a
 * loop that is gone is skipped while the others carry on.
 */
#include "platform/kits/TankSounds.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/GameObject.h"
#include "platform/kits/TankController.h"

namespace tf {

AudioSource* TankSounds::idleSource() const
{
    return idle_.get();
}

AudioSource* TankSounds::runningSource() const
{
    return running_.get();
}

AudioSource* TankSounds::brakeSource() const
{
    return brake_.get();
}

AudioSource* TankSounds::engineStartSource() const
{
    return start_.get();
}

AudioSource& TankSounds::makeSource(const char* name, bool looping)
{
    GameObject& holder = gameObject().addChild(name);
    AudioSource& s = holder.addComponent<AudioSource>();
    s.spatialBlend = 1;
    s.minDistance = 5;
    s.maxDistance = 50;
    s.loop = looping;
    return s;
}

void TankSounds::start()
{
    tank_ = getComponent<TankController>();
    AudioSource& idle = makeSource("EngineIdle", true);
    idle.clip = SoundBank::shared().get("engine_idle");
    AudioSource& running = makeSource("EngineRunning", true);
    running.clip = SoundBank::shared().get("engine_running");
    AudioSource& brake = makeSource("Brake", true);
    brake.clip = SoundBank::shared().get("brake");
    idle_ = Ref<AudioSource>(idle);
    running_ = Ref<AudioSource>(running);
    brake_ = Ref<AudioSource>(brake);
}

// Volume is set on each call, but play and stop run only when the state differs, so calling this
// every frame doesn't restart a loop.
void TankSounds::keep(AudioSource& s, bool on, float volume)
{
    s.setVolume(volume);
    if (on && !s.isPlaying()) {
        s.play();
    } else if (!on && s.isPlaying()) {
        s.stop();
    }
}

void TankSounds::update()
{
    const TankController* tank = tank_.get();
    if (!tank) {
        return;
    }
    const bool starting = tank->engineStarting();
    // Only the step from not starting to starting makes a source, so a start that lasts many
    // frames sounds once.
    if (starting && !wasStarting_) {
        AudioSource& s = makeSource("EngineStart", false);
        s.clip = SoundBank::shared().get("engine_start");
        s.setVolume(engineStartVolume);
        s.setDestroyObjectWhenDone(true);
        s.play();
        start_ = Ref<AudioSource>(s);
    }
    wasStarting_ = starting;

    const bool on = tank->engineRunning();
    const float speed = std::abs(tank->forwardSpeed());
    // The 0.01 floor avoids dividing by a zero top speed. Reversing counts like driving ahead: -5
    // with top speed 10 gives k = 0.5.
    const float k = std::clamp(speed / std::max(tank->drive.topSpeed, 0.01f), 0.0f, 1.0f);
    if (AudioSource* s = running_.get()) {
        // With the default values k = 0.5 gives volume 0.4, while k = 1 would give 0.6 and is
        // capped at 0.5.
        keep(*s, on,
             std::min(runningVolume, minEngineVolume + (maxEngineVolume - minEngineVolume) * k));
        s->setPitch(minEnginePitch + (maxEnginePitch - minEnginePitch) * k);
    }
    if (AudioSource* s = idle_.get()) {
        keep(*s, on, idleVolume * (1 - k));
    }
    if (AudioSource* s = brake_.get()) {
        keep(*s, on && tank->braking() && speed > 0.5f, brakeVolume);
    }
}

} // namespace tf
