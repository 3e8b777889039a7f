/*
 * Defines shells and effects as prefabs, each a name with a function that dresses a root object,
 * and combines them into ammunition. The table of prefabs is built once, on first use, and lookups
 * hand out shared pointers to its entries. The functions capture their parameters by value because
 * they outlive the call that made them. Effects are one-shot: their particle systems do not loop,
 * and each effect root schedules its own destruction, which takes its child parts along.
 */
#include "platform/kits/KitPrefabs.h"

#include <map>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Engine.h"
#include "platform/kits/KitShell.h"
#include "platform/kits/LightFlash.h"
#include "platform/kits/ScorchOnBurst.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PointLight.h"

namespace tf {

// Finds the ammunition a live shell was made from by its object name, which is the prefab's name
// with (Clone) added: ShellStandard(Clone) matches the projectile ShellStandard. Entries without a
// projectile are skipped, the first match wins, and no match gives null. The result points into
// the catalogue, so it holds only while that stays alive and unchanged.
const Ammunition* findAmmunitionForShell(const AmmunitionCatalogue& catalogue,
                                         const std::string& shellName)
{
    for (const Ammunition& a : catalogue) {
        if (a.projectile && a.projectile->name + "(Clone)" == shellName) {
            return &a;
        }
    }
    return nullptr;
}

namespace {

Prefab shell(const std::string& name, Color glow, float radius)
{
    return Prefab{name, [glow, radius](GameObject& root) {
                      Material m;
                      m.color = Color::fromHex(0x3a3a36);
                      m.emission = glow;
                      root.addComponent<MeshRenderer>(PrimitiveType::Sphere, m);
                      // The sphere is one unit across before scaling, so a radius of 0.14 gives a
                      // scale of 0.28. Child sizes and positions below are multiples of this
                      // scale.
                      root.transform().setLocalScale(Vec3(radius * 2));
                      auto& rb = root.addComponent<Rigidbody>();
                      rb.setMass(20);
                      rb.setUseGravity(true);
                      // A local radius of 0.5 is half the unit sphere, so the collider fits the
                      // visible shell at whatever scale the root has.
                      root.addComponent<SphereCollider>(0.5f);
                      root.addComponent<KitShell>();
                      // A glowing streak behind the shell, so its flight reads from the chase
                      // view (scaled against the shell's own size).
                      GameObject& tracer = root.addChild("Tracer");
                      Material streak;
                      // Warmer than the glow, with blue cut the most: (1, 0.75, 0.3) becomes about
                      // (1, 0.775, 0.18).
                      streak.color = Color{glow.r, glow.g * 0.9f + 0.1f, glow.b * 0.6f, 0.8f};
                      streak.unlit = true;
                      streak.transparent = true;
                      MeshRenderer& r = tracer.addComponent<MeshRenderer>(PrimitiveType::Cylinder,
                                                                          streak);
                      r.castShadows = false;
                      // Divides the root's scale out again so that the streak is equally long in
                      // the world for each shell size: at radius 0.14 it is 2.2 / 0.28, about 7.86
                      // local units.
                      const float length = 2.2f / (radius * 2);
                      // The cylinder stands along y; a quarter turn about x lays it along the
                      // shell's z axis.
                      tracer.transform().setLocalEulerAngles(Vec3(90, 0, 0));
                      tracer.transform().setLocalScale(Vec3(0.45f, length, 0.45f));
                      // Shifted back by its own length so that it trails the shell and does not
                      // stick out in front.
                      tracer.transform().setLocalPosition(Vec3(0, 0, -length));
                  }};
}

// A part of an effect: a particle system on a child, playing once.
GameObject& burst(GameObject& root, const char* name, ParticleSettings s)
{
    // Both flags are forced here, so a looping preset can be passed in as it is. The settings are
    // a copy, and the caller's stay unchanged.
    s.looping = false;
    s.playOnAwake = true;
    GameObject& o = root.addChild(name);
    o.addComponent<ParticleSystem>(s);
    return o;
}

void addFlashLight(GameObject& root, const Color& colour, float intensity, float range,
                   float seconds)
{
    // The light gets a child of its own, which goes when the effect's root is destroyed.
    GameObject& o = root.addChild("Flash");
    PointLight& light = o.addComponent<PointLight>();
    light.color = colour;
    light.intensity = intensity;
    light.range = range;
    o.addComponent<LightFlash>().seconds = seconds;
}

ParticleSettings blastSmoke()
{
    ParticleSettings s = ParticlePresets::smoke();
    s.duration = 0.5f;
    // With no steady emission, all 18 puffs come from the single burst 0.05 s in, just after the
    // fireball starts.
    s.emissionRate = 0;
    s.bursts = {{0.05f, 18}};
    s.lifetimeMin = 1.8f;
    s.lifetimeMax = 3.2f;
    s.speedMin = 1;
    s.speedMax = 3.5f;
    s.shape = ParticleShape::Sphere;
    s.radius = 0.8f;
    // Alpha rises from 0 to its peak in the first tenth of a puff's life and then falls back to 0,
    // so puffs neither pop in nor vanish abruptly. The grey grows lighter meanwhile.
    s.colorOverLife = {{0, {0.2f, 0.18f, 0.16f, 0}},
                       {0.1f, {0.18f, 0.16f, 0.15f, 0.75f}},
                       {1, {0.45f, 0.43f, 0.42f, 0}}};
    // Positive y makes this an upward pull, so the smoke rises.
    s.gravity = Vec3(0, 1.2f, 0);
    return s;
}

ParticleSettings debris()
{
    ParticleSettings s;
    s.duration = 0.3f;
    s.emissionRate = 0;
    s.bursts = {{0, 16}};
    s.lifetimeMin = 0.9f;
    s.lifetimeMax = 1.6f;
    s.speedMin = 6;
    s.speedMax = 12;
    s.sizeMin = 0.12f;
    s.sizeMax = 0.3f;
    s.spinMax = 360;
    // Pieces stay solid for the first 0.8 of their life and fade in the rest.
    s.colorOverLife = {{0, {0.12f, 0.1f, 0.09f, 1}},
                       {0.8f, {0.15f, 0.13f, 0.12f, 1}},
                       {1, {0.15f, 0.13f, 0.12f, 0}}};
    // Even a piece thrown straight up at the top speed of 12 turns back after 12 / 14, about 0.86
    // s, which is within the shortest life of 0.9 s.
    s.gravity = Vec3(0, -14, 0);
    s.shape = ParticleShape::Cone;
    s.coneAngle = 55;
    s.radius = 0.3f;
    return s;
}

ParticleSettings sparks(int count, float speed)
{
    ParticleSettings s;
    s.duration = 0.2f;
    s.emissionRate = 0;
    s.bursts = {{0, count}};
    s.lifetimeMin = 0.25f;
    s.lifetimeMax = 0.5f;
    // Speeds spread from half to full, so that sparks(24, 14) throws 24 sparks at 7 to 14.
    s.speedMin = speed * 0.5f;
    s.speedMax = speed;
    s.sizeMin = 0.08f;
    s.sizeMax = 0.16f;
    s.colorOverLife = {{0, {1, 0.95f, 0.7f, 1}}, {1, {1, 0.5f, 0.1f, 0}}};
    s.gravity = Vec3(0, -9, 0);
    s.shape = ParticleShape::Sphere;
    s.radius = 0.2f;
    // Additive blending makes overlapping sparks brighter instead of covering each other.
    s.blend = ParticleBlend::Additive;
    return s;
}

// A shell bursting: fireball, smoke rising after it, debris and sparks thrown out, a flash of
// light on what is around, a scorch on the ground under it, and its bang where it bursts.
Prefab blast(const std::string& name, float life)
{
    return Prefab{name, [life](GameObject& root) {
                      ParticleSettings fireball = ParticlePresets::explosion();
                      fireball.looping = false;
                      fireball.playOnAwake = true;
                      root.addComponent<ParticleSystem>(fireball);
                      burst(root, "Smoke", blastSmoke());
                      burst(root, "Debris", debris());
                      burst(root, "Sparks", sparks(24, 14));
                      addFlashLight(root, Color{1, 0.62f, 0.28f, 1}, 4, 18, 0.45f);
                      root.addComponent<ScorchOnBurst>(2.4f);
                      AudioSource& bang = root.addComponent<AudioSource>();
                      bang.clip = SoundBank::shared().get("explosion");
                      bang.playOnAwake = true;
                      bang.spatialBlend = 1;
                      bang.minDistance = 25;
                      bang.maxDistance = 500;
                      // The delay has to outlast the slowest smoke, or it would be cut off: a puff
                      // can start at 0.05 s and live 3.2 s, which the 3.5 s given for
                      // ShellExplosion covers.
                      destroy(root, life);
                  }};
}

// The gun's report: a short bright cone out of the muzzle, a puff of smoke, a brief light.
Prefab muzzleFlash(const std::string& name, ParticleSettings smoke, float life)
{
    return Prefab{name, [smoke, life](GameObject& root) {
                      // The captured settings are const inside the lambda and serve each later
                      // instance too, so the changes go into a local copy.
                      ParticleSettings puff = smoke;
                      puff.looping = false;
                      puff.playOnAwake = true;
                      root.addComponent<ParticleSystem>(puff);
                      ParticleSettings flash = ParticlePresets::fire();
                      // Cuts the fire preset down to 8 particles in one burst, the last of them
                      // gone after 0.12 s, the same time as is given to the light.
                      flash.duration = 0.08f;
                      flash.emissionRate = 0;
                      flash.bursts = {{0, 8}};
                      flash.colorOverLife = {{0, {1, 0.9f, 0.6f, 0.5f}}, {1, {1, 0.45f, 0.1f, 0}}};
                      flash.lifetimeMin = 0.06f;
                      flash.lifetimeMax = 0.12f;
                      flash.speedMin = 6;
                      flash.speedMax = 14;
                      flash.sizeMin = 0.35f;
                      flash.sizeMax = 0.6f;
                      flash.coneAngle = 10;
                      flash.gravity = Vec3(0);
                      // The cone opens along the object's up axis; turned to point out of the
                      // barrel.
                      burst(root, "Flash", flash).transform().setLocalEulerAngles(Vec3(90, 0, 0));
                      addFlashLight(root, Color{1, 0.78f, 0.4f, 1}, 2, 12, 0.12f);
                      // Counted from the shot, so life has to cover the smoke: muzzleSmoke lives
                      // at most 1.2 s, and MuzzleSmoke is given 2.
                      destroy(root, life);
                  }};
}

// Where a shell strikes the ground: dust thrown up with a few sparks.
Prefab impact(const std::string& name, ParticleSettings dust, float life)
{
    return Prefab{name, [dust, life](GameObject& root) {
                      ParticleSettings d = dust;
                      d.looping = false;
                      d.playOnAwake = true;
                      root.addComponent<ParticleSystem>(d);
                      burst(root, "Sparks", sparks(10, 9));
                      destroy(root, life);
                  }};
}

ParticleSettings muzzleSmoke()
{
    ParticleSettings s = ParticlePresets::smoke();
    s.duration = 0.3f;
    s.emissionRate = 0;
    s.bursts = {{0, 14}};
    s.lifetimeMin = 0.6f;
    s.lifetimeMax = 1.2f;
    s.speedMin = 1.5f;
    s.speedMax = 4;
    return s;
}

// What is not set here, such as lifetime and speed, stays as the smoke preset has it.
ParticleSettings groundDust()
{
    ParticleSettings s = ParticlePresets::smoke();
    s.duration = 0.4f;
    s.emissionRate = 0;
    s.bursts = {{0, 20}};
    s.startColor = Color::fromHex(0xb8a682, 0.8f);
    s.shape = ParticleShape::Sphere;
    s.radius = 1.2f;
    return s;
}

// The transparent comparator std::less<> lets find search with a string_view without building a
// string.
const std::map<std::string, std::shared_ptr<const Prefab>, std::less<>>& library()
{
    // A static local is initialised once, on the first call, even with several threads calling.
    // Being const, the table cannot change afterwards.
    static const std::map<std::string, std::shared_ptr<const Prefab>, std::less<>> prefabs = [] {
        std::map<std::string, std::shared_ptr<const Prefab>, std::less<>> m;
        auto put = [&m](Prefab p) {
            // The key is copied out first because moving p into make_shared leaves its name in an
            // unspecified state.
            std::string key = p.name;
            m.emplace(std::move(key), std::make_shared<const Prefab>(std::move(p)));
        };
        // These names are the lookup keys used by find and standardCatalogue. Renaming one here
        // without changing its users makes their lookup return null.
        put(shell("ShellStandard", Color{1.0f, 0.75f, 0.3f, 1}, 0.14f));
        put(shell("ShellHighExplosive", Color{1.0f, 0.35f, 0.15f, 1}, 0.18f));
        // Slim and pale: the fast armour-piercing round of the later tanks.
        put(shell("ShellPiercing", Color{0.85f, 0.9f, 1.0f, 1}, 0.11f));
        put(blast("ShellExplosion", 3.5f));
        put(muzzleFlash("MuzzleSmoke", muzzleSmoke(), 2));
        put(impact("GroundDust", groundDust(), 2));
        return m;
    }();
    return prefabs;
}

} // namespace

// Gives null for an unknown name. Callers asking for the same name share one const prefab, not a
// copy each.
std::shared_ptr<const Prefab> KitPrefabs::find(std::string_view name)
{
    const auto& lib = library();
    const auto it = lib.find(name);
    return it == lib.end() ? nullptr : it->second;
}

// Builds a new catalogue at each call, so a caller can change its entries without affecting
// others, while the prefabs behind them stay shared.
AmmunitionCatalogue KitPrefabs::standardCatalogue()
{
    Ammunition standard;
    standard.projectile = find("ShellStandard");
    standard.reloadTime = 3;
    standard.velocity = 160;
    standard.recoilForce = 40000;
    standard.explosionEffect = find("ShellExplosion");
    standard.explosionForce = 300000;
    standard.explosionRadius = 5;
    standard.projectileLifetime = 5;
    standard.fireSound = SoundBank::shared().get("cannon");
    standard.groundSmoke = find("GroundDust");
    standard.fireSmoke = find("MuzzleSmoke");

    // Starts as a full copy, so reload time, lifetime, fire sound and effects are the same as for
    // standard. A field meant for both has to be set above this line. Compared with standard, this
    // shell is slower, kicks harder and bursts with more force over a wider radius.
    Ammunition heavy = standard;
    heavy.projectile = find("ShellHighExplosive");
    heavy.velocity = 130;
    heavy.recoilForce = 55000;
    heavy.explosionForce = 450000;
    heavy.explosionRadius = 7;
    return {standard, heavy};
}

} // namespace tf
