#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace tf {

// A value over a particle's life, t from 0 (born) to 1 (dies); keys sorted by t.
struct FloatKey {
    float t = 0;
    float value = 1;
};
struct ColorKey {
    float t = 0;
    Color color;
};
float evaluateCurve(const std::vector<FloatKey>& keys, float t);
Color evaluateGradient(const std::vector<ColorKey>& keys, float t);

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
    std::vector<ParticleBurst> bursts;

    float lifetimeMin = 1, lifetimeMax = 2;
    float speedMin = 1, speedMax = 2;
    float sizeMin = 0.5f, sizeMax = 1;
    float spinMax = 0; // degrees per second, either way
    Color startColor{1, 1, 1, 1};
    std::vector<FloatKey> sizeOverLife{{0, 1}, {1, 1}};
    std::vector<ColorKey> colorOverLife{{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 1}}};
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
