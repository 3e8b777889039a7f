/*
 * Builds an airstrike under a level object: an aircraft, the points of its run, an explosion made
 * of layered particle effects, and the component that is given them all. The positions come from
 * the level's data, while the look of each effect is set here by adjusting a shared preset. The
 * finished root is returned switched off, and the explosion inside it is switched off separately,
 * so activating the root does not set off the blast.
 */
#include "game/scenes/AirstrikeObjects.h"

#include <cmath>

#include "game/combat/airstrike.h"
#include "game/data/LevelProps.h"
#include "game/scenes/PropModels.h"
#include "game/scenes/SceneShapes.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"

namespace game {

namespace {

// The position is set in world space after the child is attached, so the data's coordinates hold
// wherever the parent stands.
tf::GameObject& point(tf::GameObject& parent, const char* name, const tf::Vec3& at)
{
    tf::GameObject& o = parent.addChild(name);
    o.transform().setPosition(at);
    return o;
}

tf::ParticleSettings flash()
{
    tf::ParticleSettings s = tf::ParticlePresets::explosion();
    s.bursts = {{0, 4}};
    s.lifetimeMin = 0.15f;
    s.lifetimeMax = 0.3f;
    s.speedMin = 0;
    s.speedMax = 1;
    s.sizeMin = 16;
    s.sizeMax = 24;
    // These are factors on the starting size: a flash particle of 20 units grows from 12 to 24
    // while it fades out.
    s.sizeOverLife = {{0, 0.6f}, {1, 1.2f}};
    s.colorOverLife = {{0, {1, 1, 0.9f, 1}}, {1, {1, 0.7f, 0.3f, 0}}};
    s.gravity = tf::Vec3(0);
    return s;
}

// The burst of count particles goes off at the given second, which lets one recipe serve both the
// first fireball and the delayed one.
tf::ParticleSettings fireball(float at, int count)
{
    tf::ParticleSettings s = tf::ParticlePresets::explosion();
    s.duration = 2;
    s.bursts = {{at, count}};
    // The cap follows the count with ten to spare, so a larger burst is not cut short: 45
    // particles get a limit of 55.
    s.maxParticles = count + 10;
    s.lifetimeMin = 0.8f;
    s.lifetimeMax = 1.8f;
    s.speedMin = 6;
    s.speedMax = 16;
    s.sizeMin = 3;
    s.sizeMax = 5.5f;
    s.radius = 2;
    // Positive y makes the fire drift upward, while the debris is pulled down.
    s.gravity = tf::Vec3(0, 3, 0);
    // Deeper than a shell's burst: many overlapping particles would add up to white.
    s.colorOverLife = {{0, {1, 0.78f, 0.4f, 0.9f}},
                       {0.3f, {0.95f, 0.42f, 0.08f, 0.8f}},
                       {0.65f, {0.28f, 0.22f, 0.18f, 0.55f}},
                       {1, {0.18f, 0.18f, 0.18f, 0}}};
    return s;
}

tf::ParticleSettings debris()
{
    tf::ParticleSettings s = tf::ParticlePresets::explosion();
    s.bursts = {{0, 50}};
    s.lifetimeMin = 1.2f;
    s.lifetimeMax = 2.2f;
    s.speedMin = 12;
    s.speedMax = 26;
    s.sizeMin = 0.3f;
    s.sizeMax = 0.7f;
    s.sizeOverLife = {{0, 1}, {1, 1}};
    s.colorOverLife = {{0, {0.25f, 0.2f, 0.15f, 1}}, {1, {0.15f, 0.15f, 0.15f, 0.8f}}};
    s.gravity = tf::Vec3(0, -14, 0);
    s.drag = 0.3f;
    s.coneAngle = 50;
    s.shape = tf::ParticleShape::Cone;
    // Alpha blending lets the dark pieces cover what is behind them; additive blending could only
    // brighten it.
    s.blend = tf::ParticleBlend::Alpha;
    return s;
}

tf::ParticleSettings smokeColumn()
{
    tf::ParticleSettings s = tf::ParticlePresets::smoke();
    s.duration = 7;
    s.looping = false;
    // At 28 particles a second for 7 seconds the column emits about 196, which stays under the cap
    // of 260 even if none has died yet.
    s.emissionRate = 28;
    s.maxParticles = 260;
    s.lifetimeMin = 4;
    s.lifetimeMax = 7;
    s.speedMin = 3;
    s.speedMax = 6;
    s.sizeMin = 2.5f;
    s.sizeMax = 4;
    s.sizeOverLife = {{0, 0.8f}, {1, 3.5f}};
    s.colorOverLife = {{0, {0.2f, 0.18f, 0.16f, 0}},
                       {0.08f, {0.18f, 0.16f, 0.15f, 0.75f}},
                       {1, {0.45f, 0.45f, 0.45f, 0}}};
    s.radius = 2.5f;
    s.coneAngle = 20;
    return s;
}

// Stacks the layers on one object so that they start together when it is switched on. Only the
// second fireball is set apart, a little to the side and a quarter of a second late.
void buildExplosion(tf::GameObject& explosion)
{
    explosion.addChild("Flash").addComponent<tf::ParticleSystem>(flash());
    explosion.addChild("Fireball").addComponent<tf::ParticleSystem>(fireball(0, 45));
    tf::GameObject& second = explosion.addChild("SecondFireball");
    second.transform().setLocalPosition({3, 2, -2});
    second.addComponent<tf::ParticleSystem>(fireball(0.25f, 25));
    explosion.addChild("Debris").addComponent<tf::ParticleSystem>(debris());
    explosion.addChild("SmokeColumn").addComponent<tf::ParticleSystem>(smokeColumn());
    shape(explosion, "Scorch", tf::PrimitiveType::Cylinder, {0, 0.03f, 0}, {14, 0.02f, 14},
          tf::Color::fromHex(0x1d1b19));
    tf::AudioSource& boom = explosion.addComponent<tf::AudioSource>();
    boom.clip = tf::SoundBank::shared().get("airstrike_explosion");
    boom.playOnAwake = true;
    boom.spatialBlend = 1;
    boom.minDistance = 60;
    boom.maxDistance = 900;
}

void buildPlane(tf::GameObject& plane, const AirstrikeData& data)
{
    // It flies without turning: it is set facing along its whole run, level.
    const tf::Vec3 along = data.movePoint2 - data.planeStart;
    // Yaw 0 faces +z, hence x before z in atan2: a run along +x gives 90 degrees. The height
    // difference is left out, which keeps the aircraft level.
    const float yaw = std::atan2(along.x, along.z) * 180.0f / 3.14159265f;
    plane.transform().setEulerAngles({0, yaw, 0});
    buildAircraftModel(plane);
}

} // namespace

tf::GameObject& buildAirstrike(tf::GameObject& level, const AirstrikeData& data)
{
    tf::GameObject& root = level.addChild("airstrike");
    // The aircraft's roar as it comes in, passes and climbs away, at the effects volume the
    // lesson gives this source.
    tf::AudioSource& roar = root.addComponent<tf::AudioSource>();
    roar.clip = tf::SoundBank::shared().get("jet");
    roar.playOnAwake = true;
    tf::GameObject& plane = point(root, "Plane", data.planeStart);
    buildPlane(plane, data);
    tf::GameObject& explosion = point(root, "Explosion", data.explosion);
    buildExplosion(explosion);
    // Kept off on its own, so that its particles and sound wait when the root is activated for the
    // aircraft's run.
    explosion.setActive(false);
    airstrike& run = root.addComponent<airstrike>();
    run.plane = plane;
    run.movePoint = point(root, "movePoint", data.movePoint);
    run.movePoint2 = point(root, "movePoint2", data.movePoint2);
    run.explosion = explosion;
    // Switched off last, once the component holds the plane, both move points and the explosion;
    // nothing here switches it on again.
    root.setActive(false);
    return root;
}

} // namespace game
