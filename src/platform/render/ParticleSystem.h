#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/ParticleSettings.h"

namespace tf {

// One live particle. Position and velocity are in world space, or in the object's space when
// the settings say !worldSpace.
struct Particle {
    Vec3 position{0};
    Vec3 velocity{0};
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float rotation = 0;    // degrees
    float spin = 0;        // degrees per second
    Color color;           // current colour (start colour times gradient)
    float currentSize = 1; // current size (start size times curve)
};

// Emits and moves camera-facing particles. Simulated on the game clock by the RenderWorld
// after lateUpdate, whether or not anything is drawn; the renderer draws what is alive.
class ParticleSystem final : public Component {
public:
    ParticleSystem() = default;
    explicit ParticleSystem(const ParticleSettings& s) : settings(s) {}
    ~ParticleSystem() override;

    ParticleSettings settings;
    int layer = 0;

    // Starts (or restarts) a cycle of emission.
    void play();
    // Stops emitting; live particles finish their lives unless clear is true.
    void stop(bool clear = false);
    void clear() { particles_.clear(); }
    // True while emitting or while particles are alive.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    // Emits count particles at once, playing or not.
    void emit(int count);

    const std::vector<Particle>& particles() const { return particles_; }
    std::size_t particleCount() const { return particles_.size(); }
    std::uint32_t layerBit() const { return 1u << (static_cast<unsigned>(layer) & 31u); }

    // Advances by dt seconds: emission, bursts, motion, ageing. Called by the RenderWorld.
    void simulate(float dt);

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    void spawnOne();
    void emitFor(float dt);
    float random01();
    float randomRange(float a, float b) { return a + (b - a) * random01(); }

    std::vector<Particle> particles_;
    std::minstd_rand rng_;
    float cycleTime_ = 0;
    float emitCarry_ = 0;
    std::size_t nextBurst_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
};

} // namespace tf
