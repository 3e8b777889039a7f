/*
 * Emits, moves and ages particles on the CPU, and tells whether they could show in a frustum.
 * simulate() drives it: step() moves the living, drops the dead and then lets emitFor() add new
 * ones through emit() and spawnOne(). Time owed is held in pending_ and made up by catchUp(),
 * either in the next simulate() or through settle() before play(), stop() or emit() changes the
 * state. Colour and size over life come from tables, so rebuildTables() has to run before the
 * first particle is born.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/render/Frustum.h"
#include "platform/render/RenderWorld.h"

namespace tf {

namespace {

// Effects draw from their own generators so that visual noise never shifts the game's random
// sequence; seeds follow creation order, so a seeded run still looks the same.
std::atomic<std::uint32_t> seedCounter{0x9e3779b9u};

// Gives the index of the key that ends the segment holding t. It starts at 1 so that i - 1 is
// valid, and so needs at least two keys, which the callers' early returns ensure.
template <class T> std::size_t segmentOf(std::span<const T> keys, float t)
{
    std::size_t i = 1;
    while (i + 1 < keys.size() && keys[i].t < t) {
        ++i;
    }
    return i;
}

float segmentT(float t0, float t1, float t)
{
    // Two keys at the same t would divide by zero; 1 picks the later key.
    return t1 > t0 ? std::clamp((t - t0) / (t1 - t0), 0.0f, 1.0f) : 1.0f;
}

} // namespace

float evaluateCurve(std::span<const FloatKey> keys, float t)
{
    if (keys.empty()) {
        return 1;
    }
    if (keys.size() == 1 || t <= keys.front().t) {
        return keys.front().value;
    }
    if (t >= keys.back().t) {
        return keys.back().value;
    }
    // For keys (0, 0.6), (0.2, 1.4), (1, 1.8) and t = 0.6, i is 2 and u is 0.4 / 0.8 = 0.5, which
    // gives 1.6.
    const std::size_t i = segmentOf(keys, t);
    const float u = segmentT(keys[i - 1].t, keys[i].t, t);
    return keys[i - 1].value + (keys[i].value - keys[i - 1].value) * u;
}

Color evaluateGradient(std::span<const ColorKey> keys, float t)
{
    if (keys.empty()) {
        return {};
    }
    if (keys.size() == 1 || t <= keys.front().t) {
        return keys.front().color;
    }
    if (t >= keys.back().t) {
        return keys.back().color;
    }
    const std::size_t i = segmentOf(keys, t);
    const float u = segmentT(keys[i - 1].t, keys[i].t, t);
    const Color& a = keys[i - 1].color;
    const Color& b = keys[i].color;
    return {a.r + (b.r - a.r) * u, a.g + (b.g - a.g) * u, a.b + (b.b - a.b) * u,
            a.a + (b.a - a.a) * u};
}

ParticleSystem::~ParticleSystem()
{
    if (RenderWorld* w = RenderWorld::find()) {
        w->remove(this);
    }
}

void ParticleSystem::awake()
{
    rng_.seed(seedCounter.fetch_add(0x61c88647u));
    rebuildTables();
    if (settings.playOnAwake) {
        // Has to come before pending_ is set: play() settles first and would use up the prewarm
        // time.
        play();
        if (settings.prewarm && settings.looping) {
            // Starts as it looks after running a while: one lifetime, made up when first seen.
            pending_ = longestLife();
        }
    }
}

void ParticleSystem::onEnable()
{
    RenderWorld::current().add(this);
}

void ParticleSystem::onDisable()
{
    RenderWorld::current().remove(this);
}

// Samples both curves at kTableSteps + 1 even ages, so that step() blends two neighbours instead
// of searching keys per particle. Later changes to the curves or the size range take effect here
// only when it runs again.
void ParticleSystem::rebuildTables()
{
    largestSize_ = 0;
    for (int i = 0; i <= kTableSteps; ++i) {
        const float t = static_cast<float>(i) / kTableSteps;
        sizeTable_[i] = evaluateCurve(settings.sizeOverLife, t);
        colorTable_[i] = evaluateGradient(settings.colorOverLife, t);
        largestSize_ = std::max(largestSize_, sizeTable_[i]);
    }
    // The largest curve value times the larger size limit; reaches() adds it as a margin.
    largestSize_ *= std::max(settings.sizeMin, settings.sizeMax);
}

// Restarts the cycle, its bursts and the emission carry; particles already alive are kept.
void ParticleSystem::play()
{
    settle();
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0;
    emitCarry_ = 0;
    nextBurst_ = 0;
}

void ParticleSystem::stop(bool clearParticles)
{
    // Time owed is made up while emitting_ still holds its old value.
    settle();
    emitting_ = false;
    if (clearParticles) {
        particles_.clear();
    }
    // Particles left alive keep the system playing until step() has removed the last one.
    playing_ = !particles_.empty();
}

// Maps the generator's range onto 0 to 1, both ends included; min() is subtracted because
// minstd_rand starts at 1.
float ParticleSystem::random01()
{
    return static_cast<float>(rng_() - std::minstd_rand::min()) /
           static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
}

void ParticleSystem::emit(int count)
{
    settle();
    for (int i = 0; i < count; ++i) {
        spawnOne();
    }
    // Lets a stopped system play on until these particles have died, without turning emission back
    // on.
    if (!particles_.empty()) {
        playing_ = true;
    }
}

void ParticleSystem::spawnOne()
{
    // At the cap new particles are dropped; living ones are not replaced.
    if (static_cast<int>(particles_.size()) >= settings.maxParticles) {
        return;
    }
    const ParticleSettings& s = settings;
    Vec3 pos(0), dir(0, 1, 0);
    switch (s.shape) {
    case ParticleShape::Sphere: {
        dir = Vec3(randomRange(-1, 1), randomRange(-1, 1), randomRange(-1, 1));
        // A vector this short has no usable direction, so up is taken instead.
        dir = glm::length(dir) > 1e-4f ? glm::normalize(dir) : Vec3(0, 1, 0);
        pos = dir * (s.radius * random01());
        break;
    }
    case ParticleShape::Cone: {
        const float a = randomRange(0, 6.2831853f);
        // The clamp keeps the tangent finite, as it grows without limit towards 90 degrees.
        const float spread = std::tan(glm::radians(std::clamp(s.coneAngle, 0.0f, 89.0f)));
        // The square root spreads particles evenly over the disc: a quarter of them fall within
        // half the radius, which is a quarter of the area. The same r tilts the direction, from
        // straight up at the centre to the full cone angle at the rim.
        const float r = std::sqrt(random01());
        pos = Vec3(std::cos(a) * r * s.radius, 0, std::sin(a) * r * s.radius);
        dir = glm::normalize(Vec3(std::cos(a) * r * spread, 1, std::sin(a) * r * spread));
        break;
    }
    case ParticleShape::Box:
        pos = Vec3(randomRange(-0.5f, 0.5f) * s.boxSize.x, randomRange(-0.5f, 0.5f) * s.boxSize.y,
                   randomRange(-0.5f, 0.5f) * s.boxSize.z);
        dir = Vec3(0, -1, 0);
        break;
    }
    Particle p;
    p.velocity = dir * randomRange(s.speedMin, s.speedMax);
    p.position = pos;
    if (s.worldSpace) {
        const Transform& t = transform();
        p.position = t.transformPoint(pos);
        p.velocity = t.transformDirection(p.velocity);
    }
    // The floor keeps step() from dividing age by zero.
    p.lifetime = std::max(0.01f, randomRange(s.lifetimeMin, s.lifetimeMax));
    p.size = randomRange(s.sizeMin, s.sizeMax);
    p.rotation = randomRange(0, 360);
    p.spin = randomRange(-s.spinMax, s.spinMax);
    // Uses the first table entry, so a newborn has its colour and size before its first step.
    const Color& g = colorTable_[0];
    p.color = {s.startColor.r * g.r, s.startColor.g * g.g, s.startColor.b * g.b,
               s.startColor.a * g.a};
    p.currentSize = p.size * sizeTable_[0];
    // With no particles alive the old box means nothing, so it starts afresh from this one.
    if (particles_.empty()) {
        liveMin_ = liveMax_ = p.position;
    } else {
        liveMin_ = glm::min(liveMin_, p.position);
        liveMax_ = glm::max(liveMax_, p.position);
    }
    particles_.push_back(p);
}

void ParticleSystem::emitFor(float dt)
{
    const ParticleSettings& s = settings;
    const float before = cycleTime_;
    cycleTime_ += dt;
    float emitTime = dt;
    // A one-shot effect emits only up to its end: with duration 1, before = 0.95 and dt = 0.1,
    // just 0.05 seconds count.
    if (!s.looping && cycleTime_ >= s.duration) {
        emitTime = std::max(0.0f, s.duration - before);
    }
    // Carries fractions between steps: 12 a second at dt = 0.02 adds 0.24 a step, so the fifth
    // step reaches 1.2, emits one and keeps 0.2.
    emitCarry_ += std::max(0.0f, s.emissionRate) * emitTime;
    const int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    emit(n);
    // Stops at the first burst still to come, so bursts have to be sorted by time.
    while (nextBurst_ < s.bursts.size() && s.bursts[nextBurst_].time <= cycleTime_) {
        emit(s.bursts[nextBurst_].count);
        ++nextBurst_;
    }
    if (cycleTime_ >= s.duration) {
        // A looping effect with zero duration takes the other branch and stops emitting, as fmod
        // needs a divisor above zero.
        if (s.looping && s.duration > 0) {
            cycleTime_ = std::fmod(cycleTime_, s.duration);
            nextBurst_ = 0;
            // Bursts early in the new cycle that this step already passed.
            while (nextBurst_ < s.bursts.size() && s.bursts[nextBurst_].time <= cycleTime_) {
                emit(s.bursts[nextBurst_].count);
                ++nextBurst_;
            }
        } else {
            emitting_ = false;
        }
    }
}

void ParticleSystem::simulate(float dt)
{
    if (pending_ > 0) {
        const double total = pending_ + std::max(0.0f, dt);
        // Cleared before catching up: step() can reach emit(), which calls settle() and would
        // otherwise start the same catch-up again.
        pending_ = 0;
        catchUp(static_cast<float>(total));
        return;
    }
    step(dt);
}

void ParticleSystem::settle()
{
    if (pending_ > 0) {
        const double total = pending_;
        pending_ = 0;
        catchUp(static_cast<float>(total));
    }
}

float ParticleSystem::longestLife() const
{
    return std::max(0.01f, std::max(settings.lifetimeMin, settings.lifetimeMax));
}

// The farthest a particle gets from where it was born (drag only shortens it).
float ParticleSystem::travel() const
{
    const ParticleSettings& s = settings;
    const float life = longestLife();
    const float speed = std::max(std::abs(s.speedMin), std::abs(s.speedMax));
    return speed * life + 0.5f * glm::length(s.gravity) * life * life;
}

void ParticleSystem::catchUp(float seconds)
{
    const float life = longestLife();
    // With a longest life of 4 seconds, 10 seconds owed become a leap of 6 and about 40 steps over
    // the last 4.
    if (seconds > life) {
        leap(seconds - life);
        seconds = life;
    }
    // In steps of a tenth of a second: close enough to the look of running all along.
    while (seconds > 1e-6f) {
        const float dt = std::min(seconds, 0.1f);
        step(dt);
        seconds -= dt;
    }
}

// Everything alive now, and all the system would emit in the next `seconds`, dies before the
// last lifetime of the time being made up; only the emission clock needs to move on.
void ParticleSystem::leap(float seconds)
{
    const ParticleSettings& s = settings;
    particles_.clear();
    if (emitting_) {
        cycleTime_ += seconds;
        if (s.looping && s.duration > 0) {
            cycleTime_ = std::fmod(cycleTime_, s.duration);
        } else if (cycleTime_ >= s.duration) {
            emitting_ = false;
        }
        // Counts the bursts up to the new cycle time as done without emitting them.
        nextBurst_ = 0;
        while (nextBurst_ < s.bursts.size() && s.bursts[nextBurst_].time <= cycleTime_) {
            ++nextBurst_;
        }
    }
    playing_ = emitting_;
}

// Tests a sphere around the emitter while it emits, and one around the box of living particles;
// either in view is enough. Both are widened by a full lifetime's travel and the largest size.
bool ParticleSystem::reaches(const Frustum& frustum) const
{
    const Transform& t = transform();
    const Vec3 scale = glm::abs(t.lossyScale());
    // The largest axis scale makes the sphere cover an unevenly scaled object. World-space
    // particles move in world units, so their travel is not scaled.
    const float grow = std::max(scale.x, std::max(scale.y, scale.z));
    const float reach = travel() * (settings.worldSpace ? 1.0f : grow) + largestSize_;
    if (emitting_) {
        const ParticleSettings& s = settings;
        // Half the diagonal reaches the box's corners: a 60 by 1 by 60 box gives about 42.4.
        const float extent = s.shape == ParticleShape::Box ? 0.5f * glm::length(s.boxSize)
                                                           : s.radius;
        if (frustum.containsSphere(t.position(), extent * grow + reach)) {
            return true;
        }
    }
    if (particles_.empty()) {
        return false;
    }
    Vec3 centre = (liveMin_ + liveMax_) * 0.5f;
    float radius = 0.5f * glm::length(liveMax_ - liveMin_);
    if (!settings.worldSpace) {
        centre = t.transformPoint(centre);
        radius *= grow;
    }
    return frustum.containsSphere(centre, radius + reach);
}

void ParticleSystem::step(float dt)
{
    if (dt <= 0) {
        return;
    }
    const ParticleSettings& s = settings;
    // Held at 0 so that a long step stops a particle instead of reversing it: drag 2.5 with dt 0.5
    // would give -0.25.
    const float dragFactor = std::max(0.0f, 1.0f - s.drag * dt);
    const Vec3 fall = s.gravity * dt;
    // Starts inside out so that the first particle sets both corners. With none it stays so, and
    // spawnOne() and reaches() check for an empty list before using the box.
    Vec3 lo(std::numeric_limits<float>::max());
    Vec3 hi(std::numeric_limits<float>::lowest());
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + fall) * dragFactor;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        lo = glm::min(lo, p.position);
        hi = glm::max(hi, p.position);
        const float x = std::clamp(p.age / p.lifetime, 0.0f, 1.0f) * kTableSteps;
        // At the end of life x equals kTableSteps; the limit keeps i + 1 within the table, and u
        // becomes 1.
        const int i = std::min(static_cast<int>(x), kTableSteps - 1);
        const float u = x - static_cast<float>(i);
        const Color& a = colorTable_[i];
        const Color& b = colorTable_[i + 1];
        p.color = {
            s.startColor.r * (a.r + (b.r - a.r) * u), s.startColor.g * (a.g + (b.g - a.g) * u),
            s.startColor.b * (a.b + (b.b - a.b) * u), s.startColor.a * (a.a + (b.a - a.a) * u)};
        p.currentSize = p.size * (sizeTable_[i] + (sizeTable_[i + 1] - sizeTable_[i]) * u);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    // Stored before emitFor(), because spawnOne() widens this box with each newborn. Emitting
    // after the loop also means that newborns are not aged in the step that makes them.
    liveMin_ = lo;
    liveMax_ = hi;
    if (emitting_) {
        emitFor(dt);
    }
    playing_ = emitting_ || !particles_.empty();
}

} // namespace tf
