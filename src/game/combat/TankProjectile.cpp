/*
 * Carries one player shell from launch to explosion and records what it struck. onEnable() copies
 * the blast values from the gun's ammunition, update() adds up the flight time, and either a
 * collision or the end of that time leads to explode(). A collision is first registered by the
 * target's tag, in hit flags that are class-wide and so outlive the shell. exploded_ limits each
 * shell to one registered hit and one blast.
 */
#include "game/combat/TankProjectile.h"

#include <array>
#include <charconv>
#include <stdexcept>
#include <string>

#include "game/audio/soundManager.h"
#include "game/combat/bulletcameraeffect.h"
#include "game/level/Level_Manger.h"
#include "game/tutorial/Demo.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineLog.h"
#include "platform/core/Time.h"
#include "platform/kits/Ammunition.h"
#include "platform/kits/TankGun.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace game {

namespace {

// Entry i belongs to slot i + 1, so the order must stay E1 to E10: targeted(3) reads index 2,
// which is E3Targeted.
const std::array<bool*, 10> kHitFlags{&TankProjectile::E1Targeted, &TankProjectile::E2Targeted,
                                      &TankProjectile::E3Targeted, &TankProjectile::E4Targeted,
                                      &TankProjectile::E5Targeted, &TankProjectile::E6Targeted,
                                      &TankProjectile::E7Targeted, &TankProjectile::E8Targeted,
                                      &TankProjectile::E9Targeted, &TankProjectile::E10Targeted};

} // namespace

// Throws outside 1 to 10, as a reference has no empty value to give back.
bool& TankProjectile::targeted(int slot)
{
    if (slot < 1 || slot > 10) {
        throw std::out_of_range("no hit flag for slot " + std::to_string(slot));
    }
    return *kHitFlags[static_cast<std::size_t>(slot - 1)];
}

// Gives 1 to 10 for "E1" to "E10" and 0 for other tags, so "E0", "E01" and "ED" are no slot.
int TankProjectile::slotOfTag(std::string_view tag)
{
    if (tag.size() < 2 || tag.size() > 3 || tag[0] != 'E' || tag[1] == '0') {
        return 0;
    }
    int slot = 0;
    const char* end = tag.data() + tag.size();
    const auto [ptr, ec] = std::from_chars(tag.data() + 1, end, slot);
    // Comparing ptr with end turns away trailing characters: "E1x" parses as 1 but stops before
    // the x. The range check turns away "E11", and "E-1", which parses as -1.
    if (ec != std::errc() || ptr != end || slot < 1 || slot > 10) {
        return 0;
    }
    return slot;
}

void TankProjectile::resetStatics()
{
    for (bool* flag : kHitFlags) {
        *flag = false;
    }
}

void TankProjectile::onEnable()
{
    const tf::TankGun* gun = tf::findObjectOfType<tf::TankGun>().get();
    if (!gun) {
        return;
    }
    // The entry is found by the shell's object name; without a match the blast fields keep the
    // values they had.
    if (const tf::Ammunition* a = tf::findAmmunitionForShell(gun->ammunition,
                                                             gameObject().name())) {
        explosionEffect = a->explosionEffect;
        explosionForce = a->explosionForce;
        explosionRadius = a->explosionRadius;
        lifeTimeOfTheBullet = a->projectileLifetime;
    }
}

void TankProjectile::start()
{
    rigid = getComponent<tf::Rigidbody>();
    if (tf::Rigidbody* body = rigid.get()) {
        // Continuous detection sweeps the body along its path, so a fast shell does not skip a
        // thin wall between two steps.
        body->setCollisionDetection(tf::CollisionDetection::Continuous);
        body->setInterpolation(tf::Interpolation::Interpolate);
    }
    manager = tf::findObjectOfType<Level_Manger>();
}

void TankProjectile::update()
{
    lifeTime += tf::Time::deltaTime();
    // This is the end of a shell that struck nothing: it explodes where it is, with no hit
    // registered.
    if (gameObject().activeInHierarchy() && lifeTime > static_cast<float>(lifeTimeOfTheBullet)) {
        explode();
    }
}

void TankProjectile::onCollisionEnter(const tf::Collision& collision)
{
    // A shell can touch several colliders before it is gone; only the first contact counts.
    if (exploded_ || !collision.gameObject) {
        return;
    }
    registerHit(collision.gameObject->tag());
    explode();
}

void TankProjectile::showHud()
{
    if (!manager) {
        // A strike in the shell's first physics step comes before its start.
        manager = tf::findObjectOfType<Level_Manger>();
    }
    if (Level_Manger* m = manager.get()) {
        m->showonResume();
    }
}

void TankProjectile::registerHit(const std::string& tag)
{
    // The calls into the level and the tutorial may fail; the shell explodes all the same.
    if (const int slot = slotOfTag(tag)) {
        // Set before showHud(), so the hit stands even if that call fails.
        targeted(slot) = true;
        tf::TankGun::Fir = false;
        tf::guarded([&] { showHud(); });
    } else if (tag == "ED" || tag == "OB" || tag == "Gate" || tag == "Untagged") {
        tf::TankGun::Fir = false;
        tf::guarded([&] { showHud(); });
    } else if (tag == "Truck") {
        tf::TankGun::Fir = false;
        bulletcameraeffect::isTruckFocused = false;
        // The flags above are cleared with or without a director; only the tutorial's check needs
        // one.
        if (Demo* director = Demo::instance.get()) {
            tf::guarded([&] { director->checkTruckDestroy(); });
        }
    } else if (tag == "oiltank") {
        tf::TankGun::Fir = false;
        bulletcameraeffect::isOiltankFocuesd = false;
        if (Demo* director = Demo::instance.get()) {
            tf::guarded([&] { director->checkOilTankDestroy(); });
        }
    }
}

void TankProjectile::explode()
{
    if (exploded_) {
        return;
    }
    exploded_ = true;
    // Ends the ride's slow motion however the shell ends, by a strike or by time.
    tf::Time::setTimeScale(1);
    // Also covers what registerHit() leaves alone: a shell that ran out of time, or a tag without
    // a branch, such as "Walls".
    tf::TankGun::Fir = false;
    const tf::Vec3 at = transform().position();
    if (explosionEffect) {
        tf::GameObject& blast = tf::instantiate(*explosionEffect, at, transform().rotation());
        const soundManager* sound = soundManager::instance.get();
        if (tf::Ref<tf::AudioSource> bang = blast.getComponent<tf::AudioSource>(); bang && sound) {
            // The blast takes the stepped volume, not the raw setting the shot sound uses.
            bang->setVolume(sound->volumevalue);
        }
    }
    const tf::Rigidbody* own = getComponent<tf::Rigidbody>().get();
    auto& world = tf::Engine::current().system<tf::PhysicsWorld>();
    // The search covers the fixed kQueryRadius; the ammunition's explosionRadius goes only into
    // the force.
    for (tf::Collider* c : world.overlapSphere(at, kQueryRadius)) {
        tf::Rigidbody* body = c->attachedRigidbody();
        if (!body || body == own) {
            continue;
        }
        // A kinematic body would not react to the force, so it is released first, and it stays
        // released afterwards.
        body->setKinematic(false);
        body->addExplosionForce(explosionForce, at, explosionRadius, kUpwardsModifier);
    }
    tf::destroy(gameObject());
}

} // namespace game
