#pragma once

#include <array>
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

struct Frustum;

// Emits and moves camera-facing particles. They only show: the RenderWorld simulates them on the
// game clock after lateUpdate while frames are drawn and the system reaches into some camera's
// view; otherwise the time is left out and made up when the system is next seen (what would
// have died by then is dropped, the rest is stepped as if it had run). The renderer draws what
// is alive.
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

    // Advances by dt seconds (emission, bursts, motion, ageing), making up any time left out
    // first. Called by the RenderWorld.
    void simulate(float dt);
    // Leaves dt seconds out, to be made up by the next simulate().
    void skip(float dt) { pending_ += dt; }
    double pendingSeconds() const { return pending_; }
    // Whether the live particles, or any the system may emit from where it stands, can lie
    // inside the frustum.
    bool reaches(const Frustum& frustum) const;
    // Reads sizeOverLife and colorOverLife into the tables the simulation uses; done when the
    // system wakes, and needed again only after changing those curves.
    void rebuildTables();

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    static constexpr int kTableSteps = 64;

    void step(float dt);
    void catchUp(float seconds);
    void leap(float seconds);
    // Makes up any time left out now, before a change that starts from the present.
    void settle();
    float longestLife() const;
    float travel() const;
    void spawnOne();
    void emitFor(float dt);
    float random01();
    float randomRange(float a, float b) { return a + (b - a) * random01(); }

    std::vector<Particle> particles_;
    std::array<float, kTableSteps + 1> sizeTable_{};
    std::array<Color, kTableSteps + 1> colorTable_{};
    float largestSize_ = 1; // sizeMax times the curve's largest value
    double pending_ = 0;    // seconds left out
    Vec3 liveMin_{0};       // where the live particles were at the last step
    Vec3 liveMax_{0};
    std::minstd_rand rng_;
    float cycleTime_ = 0;
    float emitCarry_ = 0;
    std::size_t nextBurst_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
};

} // namespace tf
