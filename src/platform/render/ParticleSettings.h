#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <stdexcept>

#include "platform/core/Math.h"

namespace tf {

// A short list of keys held inline, so settings copy without touching the heap: every effect
// an instance carries (a shell's explosion, say) copies its settings when it is made.
template <class T, std::size_t N = 8> class KeyList {
public:
    KeyList() = default;
    KeyList(std::initializer_list<T> keys) { assign(keys); }
    KeyList& operator=(std::initializer_list<T> keys)
    {
        assign(keys);
        return *this;
    }

    void push_back(const T& key)
    {
        if (size_ == N) {
            throw std::length_error("an effect's key list holds at most 8 keys");
        }
        items_[size_++] = key;
    }
    void clear() { size_ = 0; }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const T* data() const { return items_.data(); }
    const T* begin() const { return items_.data(); }
    const T* end() const { return items_.data() + size_; }
    T* begin() { return items_.data(); }
    T* end() { return items_.data() + size_; }
    const T& operator[](std::size_t i) const { return items_[i]; }
    T& operator[](std::size_t i) { return items_[i]; }
    const T& front() const { return items_[0]; }
    const T& back() const { return items_[size_ - 1]; }
    operator std::span<const T>() const { return {items_.data(), size_}; }

private:
    void assign(std::initializer_list<T> keys)
    {
        clear();
        for (const T& k : keys) {
            push_back(k);
        }
    }

    std::array<T, N> items_{};
    std::size_t size_ = 0;
};

// A value over a particle's life, t from 0 (born) to 1 (dies); keys sorted by t.
struct FloatKey {
    float t = 0;
    float value = 1;
};
struct ColorKey {
    float t = 0;
    Color color;
};
float evaluateCurve(std::span<const FloatKey> keys, float t);
Color evaluateGradient(std::span<const ColorKey> keys, float t);

// A number of particles emitted at once, time seconds into each cycle.
struct ParticleBurst {
    float time = 0;
    int count = 10;
};

enum class ParticleShape { Sphere, Cone, Box };
enum class ParticleBlend { Alpha, Additive };

// Everything that makes one effect look the way it does.
struct ParticleSettings {
    float duration = 5; // one cycle, seconds
    bool looping = true;
    bool playOnAwake = true;
    bool prewarm = false; // a looping effect starts as if it had run for a while
    int maxParticles = 500;
    float emissionRate = 10; // per second
    KeyList<ParticleBurst> bursts;

    float lifetimeMin = 1, lifetimeMax = 2;
    float speedMin = 1, speedMax = 2;
    float sizeMin = 0.5f, sizeMax = 1;
    float spinMax = 0; // degrees per second, either way
    Color startColor{1, 1, 1, 1};
    KeyList<FloatKey> sizeOverLife{{0, 1}, {1, 1}};
    KeyList<ColorKey> colorOverLife{{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 1}}};
    Vec3 gravity{0, 0, 0}; // world units per second squared
    float drag = 0;        // fraction of velocity lost per second

    ParticleShape shape = ParticleShape::Cone;
    float radius = 0.1f;    // sphere radius, cone base radius
    float coneAngle = 25;   // half angle, degrees, around the object's up axis
    Vec3 boxSize{1, 1, 1};  // box emitters start anywhere inside and move down
    bool worldSpace = true; // particles stay where they were born
    ParticleBlend blend = ParticleBlend::Alpha;
};

} // namespace tf
