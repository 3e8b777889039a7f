#include "platform/kits/KitPrefabs.h"

#include <map>
#include <string>

#include "platform/audio/SoundBank.h"
#include "platform/core/Engine.h"
#include "platform/kits/KitShell.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"

namespace tf {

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
                      root.transform().setLocalScale(Vec3(radius * 2));
                      auto& rb = root.addComponent<Rigidbody>();
                      rb.setMass(20);
                      rb.setUseGravity(true);
                      root.addComponent<SphereCollider>(0.5f);
                      root.addComponent<KitShell>();
                  }};
}

Prefab effect(const std::string& name, ParticleSettings settings, float life)
{
    settings.looping = false;
    settings.playOnAwake = true;
    return Prefab{name, [settings, life](GameObject& root) {
                      root.addComponent<ParticleSystem>(settings);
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

const std::map<std::string, std::shared_ptr<const Prefab>, std::less<>>& library()
{
    static const std::map<std::string, std::shared_ptr<const Prefab>, std::less<>> prefabs = [] {
        std::map<std::string, std::shared_ptr<const Prefab>, std::less<>> m;
        auto put = [&m](Prefab p) {
            std::string key = p.name;
            m.emplace(std::move(key), std::make_shared<const Prefab>(std::move(p)));
        };
        put(shell("ShellStandard", Color{1.0f, 0.75f, 0.3f, 1}, 0.14f));
        put(shell("ShellHighExplosive", Color{1.0f, 0.35f, 0.15f, 1}, 0.18f));
        // Slim and pale: the fast armour-piercing round of the later tanks.
        put(shell("ShellPiercing", Color{0.85f, 0.9f, 1.0f, 1}, 0.11f));
        put(effect("ShellExplosion", ParticlePresets::explosion(), 3));
        put(effect("MuzzleSmoke", muzzleSmoke(), 2));
        put(effect("GroundDust", groundDust(), 2));
        return m;
    }();
    return prefabs;
}

} // namespace

std::shared_ptr<const Prefab> KitPrefabs::find(std::string_view name)
{
    const auto& lib = library();
    const auto it = lib.find(name);
    return it == lib.end() ? nullptr : it->second;
}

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

    Ammunition heavy = standard;
    heavy.projectile = find("ShellHighExplosive");
    heavy.velocity = 130;
    heavy.recoilForce = 55000;
    heavy.explosionForce = 450000;
    heavy.explosionRadius = 7;
    return {standard, heavy};
}

} // namespace tf
