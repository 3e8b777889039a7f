/*
 * Turns each garage tank's data into a tank ready to be placed in a level. buildPlayerTanks()
 * calls buildOne() per tank, which derives the look, the drive and the ammunition catalogue from
 * the data, hands them to the kit's builder, and then hangs the effects, roof plates and game
 * components on the parts it gets back. The parts have to exist before anything is attached to
 * them, and the root is switched off last. The pointers returned refer to objects in the scene, so
 * they are only good while those objects live.
 */
#include "game/scenes/PlayerTanks.h"

#include <algorithm>
#include <string>

#include "game/combat/PlayerTankComponents.h"
#include "game/data/TankData.h"
#include "game/frontend/FlagMaterial.h"
#include "game/scenes/MapMarks.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/kits/KitPrefabs.h"
#include "platform/kits/MapIcon.h"
#include "platform/kits/TankBuilder.h"
#include "platform/kits/TankGun.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"

namespace game {

namespace {

// An empty name means "none" and gives null without a lookup. A name the kit does not know can
// give null as well, so callers must cope with it.
std::shared_ptr<const tf::Prefab> prefabOrNone(const std::string& name)
{
    return name.empty() ? nullptr : tf::KitPrefabs::find(name);
}

// A sound name the bank does not synthesise plays the plain cannon.
tf::AudioClipPtr shotSound(const std::string& name)
{
    const std::vector<std::string> names = tf::SoundBank::shared().names();
    const bool known = std::find(names.begin(), names.end(), name) != names.end();
    return tf::SoundBank::shared().get(known ? name : "cannon");
}

// Entries keep the order of the tank's ammunition, so an index means the same shell in both lists.
// The projectile and the two smokes may stay null; the explosion alone gets a substitute.
tf::AmmunitionCatalogue catalogueOf(const TankData& tank)
{
    tf::AmmunitionCatalogue out;
    for (const AmmunitionData& a : tank.ammunition) {
        tf::Ammunition entry;
        entry.projectile = prefabOrNone(a.projectile);
        entry.reloadTime = a.reloadTime;
        entry.velocity = a.velocity;
        entry.recoilForce = a.recoilForce;
        // A catalogue name the kit has no template for falls back to its plain explosion.
        entry.explosionEffect = prefabOrNone(a.explosion);
        // Catches an empty name as well as an unknown one, since both arrive here as null.
        if (!entry.explosionEffect) {
            entry.explosionEffect = tf::KitPrefabs::find("ShellExplosion");
        }
        entry.explosionForce = a.explosionForce;
        entry.explosionRadius = a.explosionRadius;
        entry.projectileLifetime = a.projectileLifetime;
        entry.fireSound = shotSound(a.fireSound);
        entry.groundSmoke = prefabOrNone(a.groundSmoke);
        entry.fireSmoke = prefabOrNone(a.fireSmoke);
        out.push_back(std::move(entry));
    }
    return out;
}

// The colliders by which water ("Player") and pickups ("Demo") know the tank: thin plates over
// the turret roof, above where enemy shells fly at the tank's body, so a shell still strikes
// the tank once. The volumes they must touch reach up to them.
void addRoofColliders(tf::GameObject& root, const TankData& tank)
{
    // With a hull 1.0 high and a turret of 0.8, top is 1.35 + 0.8 + 0.15 = 2.3, and the 0.2 thick
    // plate spans 2.2 to 2.4. Raising it further means checking that the trigger volumes still
    // reach it.
    const float top = tank.hullSize.y * 1.35f + tank.turretSize.y + 0.15f;
    // The tag belongs to the object, so each of the two tags needs a plate of its own, both in the
    // same place.
    for (const char* tag : {"Player", "Demo"}) {
        tf::GameObject& plate = root.addChild(std::string(tag) + "Collider");
        plate.setTag(tag);
        plate.transform().setLocalPosition({0, top, 0});
        plate.addComponent<tf::BoxCollider>(tf::Vec3(tank.hullSize.x, 0.2f, tank.hullSize.z))
            .setTrigger(true);
    }
}

// The position is relative to the parent, so the effect follows it. It starts inactive, and the
// caller keeps the reference to switch it on later.
tf::GameObject& effect(tf::GameObject& parent, const char* name, const tf::ParticleSettings& s,
                       const tf::Vec3& at)
{
    tf::GameObject& o = parent.addChild(name);
    o.transform().setLocalPosition(at);
    o.addComponent<tf::ParticleSystem>(s);
    o.setActive(false);
    return o;
}

// The index names the object and picks the silhouette, so it has to be the tank's place in the
// garage list.
PlayerTankObjects buildOne(tf::GameObject& parent, const TankData& tank, int index)
{
    tf::GameObject& root = parent.addChild("PlayerTank" + std::to_string(index));
    root.setTag("Ptank");
    const tf::TankLook look = tankLook(tank, index);
    tf::TankDrive drive;
    drive.topSpeed = tank.speed;
    // Half the forward speed: a tank with a speed of 12 reverses at 6.
    drive.reverseSpeed = tank.speed / 2;
    drive.turnRate = tank.turnRate;
    const tf::TankParts parts = tf::buildTank(root, look, drive, tank.mass, catalogueOf(tank));
    // The turret's rate is not part of the drive settings, so it is set on the finished gun.
    parts.gun->turretTurnRate = tank.turretTurnRate;
    root.addComponent<tf::MapIcon>(mapMarks::kPlayer, tf::MapIconShape::Arrow, 5.0f).outline =
        mapMarks::kPlayerOutline;

    PlayerTankObjects out;
    out.root = &root;
    out.turret = parts.turret;
    out.gunSight = parts.gunSight;
    // Height of hull and turret without the allowance used for the roof plates: 1.0 and 0.8 give
    // 1.8, where the fire burns, while the victory effect starts at 2.3.
    const float top = tank.hullSize.y + tank.turretSize.y;
    out.victoryEffect = &effect(root, "VictoryEffect", tf::ParticlePresets::celebration(),
                                {0, top + 0.5f, 0});
    // Parented to the muzzle rather than the root, so the jet swings with the turret and the
    // barrel.
    out.flameParticles = &effect(*parts.muzzle, "FlameParticles", tf::ParticlePresets::flameJet(),
                                 {0, 0, 0.5f});
    // The jet is thrown along the emitter's up axis: tip it forward, down the barrel.
    out.flameParticles->transform().setLocalRotation(tf::quatFromEuler({90, 0, 0}));
    // The sound lives on the jet's own object, so switching the jet on or off does the same to the
    // roar, which loops for as long as the jet burns.
    tf::AudioSource& roar = out.flameParticles->addComponent<tf::AudioSource>();
    roar.clip = tf::SoundBank::shared().get("flamethrower");
    roar.loop = true;
    roar.playOnAwake = true;
    roar.spatialBlend = 1;
    roar.minDistance = 15;
    roar.maxDistance = 200;
    out.fireEffect = &effect(root, "FireEffect", tf::ParticlePresets::fire(), {0, top, 0});
    addRoofColliders(root, tank);
    addPlayerTankComponents(parts, tank);
    root.setActive(false);
    return out;
}

} // namespace

tf::TankLook tankLook(const TankData& tank, int index)
{
    tf::TankLook look;
    // Each garage tank its own outline, in garage order.
    look.silhouette = index;
    look.hull = tank.colours.hull;
    look.turret = tank.colours.turret;
    look.tracks = tank.colours.tracks;
    look.barrel = tank.colours.barrel;
    look.hullSize = tank.hullSize;
    look.turretSize = tank.turretSize;
    look.barrelLength = tank.barrelLength;
    look.barrelRadius = tank.barrelRadius;
    // All tanks take the same shared texture, so they all fly the same flag.
    look.flag = FlagMaterial::sharedTexture();
    return look;
}

std::vector<PlayerTankObjects> buildPlayerTanks(tf::Scene& scene,
                                                const std::vector<TankData>& tanks)
{
    tf::GameObject& parent = scene.createObject("PlayerTanks");
    std::vector<PlayerTankObjects> out;
    // Results are pushed in garage order, so out[i] belongs to tanks[i]. An empty list still
    // creates the parent object and gives an empty result.
    for (std::size_t i = 0; i < tanks.size(); ++i) {
        out.push_back(buildOne(parent, tanks[i], int(i)));
    }
    return out;
}

} // namespace game
