/*
 * Fills a ParticleSettings for each effect and returns it by value. Fields a preset leaves out
 * keep the struct's defaults, so an effect loops, emits from a cone and leaves its particles in
 * world space unless the preset says otherwise.
 */
#include "platform/render/ParticlePresets.h"

namespace tf {

ParticleSettings ParticlePresets::smoke()
{
    ParticleSettings s;
    s.emissionRate = 12;
    s.lifetimeMin = 2.5f;
    s.lifetimeMax = 4;
    s.speedMin = 0.6f;
    s.speedMax = 1.4f;
    s.sizeMin = 0.8f;
    s.sizeMax = 1.3f;
    s.spinMax = 40;
    // Puffs swell from 0.6 to 2.6 times their own size, while alpha starts and ends at 0 so that
    // they neither pop in nor vanish abruptly.
    s.sizeOverLife = {{0, 0.6f}, {1, 2.6f}};
    s.colorOverLife = {{0, {0.35f, 0.35f, 0.35f, 0}},
                       {0.12f, {0.3f, 0.3f, 0.3f, 0.55f}},
                       {1, {0.55f, 0.55f, 0.55f, 0}}};
    // Gravity points up here, so the smoke keeps rising while drag holds its speed down.
    s.gravity = Vec3(0, 0.3f, 0);
    s.drag = 0.4f;
    s.coneAngle = 15;
    s.radius = 0.3f;
    return s;
}

ParticleSettings ParticlePresets::fire()
{
    ParticleSettings s;
    s.emissionRate = 40;
    s.lifetimeMin = 0.4f;
    s.lifetimeMax = 0.8f;
    s.speedMin = 1.2f;
    s.speedMax = 2.4f;
    s.sizeMin = 0.4f;
    s.sizeMax = 0.7f;
    s.spinMax = 90;
    // Flames shrink to a fifth as they redden and fade, the reverse of smoke.
    s.sizeOverLife = {{0, 1}, {1, 0.2f}};
    s.colorOverLife = {
        {0, {1, 0.95f, 0.6f, 0.9f}}, {0.35f, {1, 0.55f, 0.12f, 0.8f}}, {1, {0.6f, 0.1f, 0.05f, 0}}};
    s.gravity = Vec3(0, 1.5f, 0);
    s.coneAngle = 12;
    s.radius = 0.25f;
    s.blend = ParticleBlend::Additive;
    return s;
}

ParticleSettings ParticlePresets::flameJet()
{
    ParticleSettings s;
    s.emissionRate = 80;
    // At 80 a second and at most 0.9 seconds of life about 72 are alive, so the cap leaves some
    // room.
    s.maxParticles = 120;
    s.lifetimeMin = 0.7f;
    s.lifetimeMax = 0.9f;
    // With the lifetimes above this gives a reach of about 15 * 0.7 = 10.5 to 19 * 0.9 = 17.1
    // units.
    s.speedMin = 15;
    s.speedMax = 19;
    s.sizeMin = 0.35f;
    s.sizeMax = 0.55f;
    s.spinMax = 180;
    s.sizeOverLife = {{0, 0.6f}, {0.3f, 2.2f}, {1, 5}};
    // Seen end-on from behind the tank the puffs pile up, so each adds little light.
    s.colorOverLife = {{0, {1, 0.85f, 0.45f, 0.5f}},
                       {0.2f, {1, 0.5f, 0.1f, 0.4f}},
                       {0.65f, {0.8f, 0.22f, 0.04f, 0.25f}},
                       {1, {0.2f, 0.08f, 0.04f, 0}}};
    s.gravity = Vec3(0, 2.5f, 0);
    s.coneAngle = 6;
    s.radius = 0.15f;
    s.blend = ParticleBlend::Additive;
    return s;
}

ParticleSettings ParticlePresets::explosion()
{
    ParticleSettings s;
    s.duration = 1;
    s.looping = false;
    // No steady stream: all 40 particles come from the burst at time 0, in the first step after
    // play().
    s.emissionRate = 0;
    s.bursts = {{0, 40}};
    s.maxParticles = 80;
    s.lifetimeMin = 0.5f;
    s.lifetimeMax = 1.2f;
    s.speedMin = 3;
    s.speedMax = 8;
    s.sizeMin = 0.8f;
    s.sizeMax = 1.6f;
    s.spinMax = 120;
    s.sizeOverLife = {{0, 0.6f}, {0.2f, 1.4f}, {1, 1.8f}};
    s.colorOverLife = {{0, {1, 0.95f, 0.7f, 1}},
                       {0.25f, {1, 0.5f, 0.1f, 0.9f}},
                       {0.6f, {0.3f, 0.25f, 0.22f, 0.6f}},
                       {1, {0.2f, 0.2f, 0.2f, 0}}};
    s.gravity = Vec3(0, -2, 0);
    // Slows the blast quickly: a step of 0.02 seconds keeps 1 - 2.5 * 0.02 = 0.95 of the velocity.
    s.drag = 2.5f;
    s.shape = ParticleShape::Sphere;
    s.radius = 0.5f;
    s.blend = ParticleBlend::Additive;
    return s;
}

ParticleSettings ParticlePresets::celebration()
{
    ParticleSettings s;
    s.duration = 1.2f;
    s.emissionRate = 30;
    // Looping stays on, so both bursts repeat every 1.2 seconds. With the steady 30 a second that
    // makes 36 + 65 = 101 particles a cycle.
    s.bursts = {{0, 40}, {0.6f, 25}};
    s.maxParticles = 260;
    s.lifetimeMin = 1.4f;
    s.lifetimeMax = 2.2f;
    s.speedMin = 9;
    s.speedMax = 15;
    s.sizeMin = 0.18f;
    s.sizeMax = 0.34f;
    s.spinMax = 360;
    s.colorOverLife = {{0, {1, 0.95f, 0.55f, 1}},
                       {0.35f, {1, 0.72f, 0.2f, 1}},
                       {0.7f, {0.55f, 0.9f, 1, 0.9f}},
                       {1, {1, 0.4f, 0.7f, 0}}};
    s.gravity = Vec3(0, -9, 0);
    s.drag = 0.6f;
    s.coneAngle = 28;
    s.radius = 0.4f;
    s.blend = ParticleBlend::Additive;
    return s;
}

ParticleSettings ParticlePresets::snowfall(float width, float depth)
{
    ParticleSettings s;
    // Scales with the area to keep the density even: 60 by 60 gives 3600 * 0.06 = 216 flakes a
    // second.
    s.emissionRate = width * depth * 0.06f;
    // Room for the longest life of 9 seconds, plus a margin: about 216 * 9 + 16 = 1960.
    s.maxParticles = static_cast<int>(s.emissionRate * 9) + 16;
    s.lifetimeMin = 7;
    s.lifetimeMax = 9;
    s.speedMin = 1.2f;
    s.speedMax = 2;
    s.sizeMin = 0.08f;
    s.sizeMax = 0.16f;
    s.colorOverLife = {
        {0, {1, 1, 1, 0}}, {0.08f, {1, 1, 1, 0.9f}}, {0.9f, {1, 1, 1, 0.9f}}, {1, {1, 1, 1, 0}}};
    s.gravity = Vec3(0.15f, -0.05f, 0.05f);
    s.shape = ParticleShape::Box;
    s.boxSize = Vec3(width, 1, depth);
    return s;
}

} // namespace tf
