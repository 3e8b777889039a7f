#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tf {

class AudioSource;
class TankController;

// The engine, brake and idle sounds of a tank. At start it makes three looping 3D sources
// (idle engine, running engine, brake; distances 5 to 50). Each frame, with k = speed / top
// speed: the running engine plays at min(runningVolume, lerp(minEngineVolume,
// maxEngineVolume, k)) and pitch lerp(minEnginePitch, maxEnginePitch, k); the idle engine at
// idleVolume * (1 - k); the brake at brakeVolume while braking and moving. With the engine off
// all three are silent. A start of the engine plays a one-shot source (same distances, volume
// engineStartVolume). The game may replace any of the values.
class TankSounds final : public Component {
public:
    TankSounds() = default;

    float runningVolume = 0.5f;
    float brakeVolume = 0.5f;
    float idleVolume = 0.6f;
    float minEngineVolume = 0.2f;
    float maxEngineVolume = 0.6f;
    float minEnginePitch = 0.6f;
    float maxEnginePitch = 1.4f;
    float engineStartVolume = 1;

    AudioSource* idleSource() const;
    AudioSource* runningSource() const;
    AudioSource* brakeSource() const;
    // The last engine-start source, while it plays.
    AudioSource* engineStartSource() const;

    void start() override;
    void update() override;

private:
    AudioSource& makeSource(const char* name, bool looping);
    static void keep(AudioSource& s, bool on, float volume);

    Ref<TankController> tank_;
    Ref<AudioSource> idle_;
    Ref<AudioSource> running_;
    Ref<AudioSource> brake_;
    Ref<AudioSource> start_;
    bool wasStarting_ = false;
};

} // namespace tf
