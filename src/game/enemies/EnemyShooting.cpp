/*
 * Aims an enemy turret at the player and runs its fire cycle. A cycle begins when the player's
 * tank enters the range volume or when EnemyActive calls startMainRoutine(); eS() then times the
 * shot, the recoil and the smoke, and starts the next cycle. gotyou is shared by the turrets,
 * while notShoot and startShoot belong to each one.
 */
#include "game/enemies/EnemyShooting.h"

#include "game/audio/soundManager.h"
#include "game/enemies/EbulletExplusion.h"
#include "game/enemies/EnemyShell.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineLog.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void EnemyShooting::start()
{
    gotyou = false;
    tf::guarded([&] {
        EfireSound = getComponent<tf::AudioSource>();
        if (const soundManager* sound = soundManager::instance.get()) {
            EfireSound->setVolume(sound->SFXSoundVolume);
        }
        Ptank = tf::GameObject::findWithTag("Ptank");
        turrent = tf::Ref<tf::GameObject>(gameObject());
    });
    if (projectile) {
        tf::Engine::current().reservePooled(*projectile, kShellsPerTurret);
    }
}

void EnemyShooting::lateUpdate()
{
    if (notShoot) {
        return;
    }
    tf::guarded([&] {
        turrent = tf::Ref<tf::GameObject>(gameObject());
        if (gotyou && EbulletExplusion::PHealth > 5) {
            transform().lookAt(Ptank->transform().position());
        }
    });
}

void EnemyShooting::onTriggerEnter(tf::Collider& other)
{
    if (notShoot || !other.gameObject().compareTag("Ptank")) {
        return;
    }
    gotyou = true;
    // From here on the turret aims at the tank that entered, in place of the one start() found by
    // tag.
    Ptank = tf::Ref<tf::GameObject>(other.gameObject());
    startMainRoutine();
}

void EnemyShooting::onTriggerExit(tf::Collider& other)
{
    if (notShoot || !other.gameObject().compareTag("Ptank")) {
        return;
    }
    gotyou = false;
    // This also ends cycles that EnemyActive started on this turret, even one still waiting to
    // shoot.
    stopAllRoutines();
}

void EnemyShooting::startMainRoutine()
{
    startSequence(eS());
}

void EnemyShooting::stopAllRoutines()
{
    stopAllSequences();
}

void EnemyShooting::shoot()
{
    // The recoil is a shift along the world's Z axis, which eS() takes back 0.3 s later, so a
    // completed cycle leaves the turret where it was.
    turrent->transform().translate(tf::Vec3(0, 0, 0.01f), tf::Space::World);
    const tf::Transform& muzzle = Bullet_Fire_Pos->transform();
    if (!projectile) {
        // Like any unset reference: the cycle ends with a log line instead of a crash.
        throw tf::MissingReference("EnemyShooting on " + gameObject().name() + " has no shell");
    }
    tf::GameObject& shell = tf::instantiate(*projectile, muzzle.position(), muzzle.rotation());
    if (tf::AudioSource* sound = EfireSound.get()) {
        sound->play();
    }
    if (tf::Rigidbody* body = shell.getComponent<tf::Rigidbody>().get()) {
        body->setVelocity(muzzle.forward() * kShellSpeed);
    }
    smoke->setActive(true);
}

tf::Sequence EnemyShooting::eS()
{
    // Checked once per cycle: clearing startShoot during the wait below does not hold back that
    // cycle's shot.
    if (!startShoot) {
        co_return;
    }
    co_await tf::seconds(waitForStart);
    shoot();
    co_await tf::seconds(0.3f);
    turrent->transform().translate(tf::Vec3(0, 0, -0.01f), tf::Space::World);
    co_await tf::seconds(3);
    smoke->setActive(false);
    co_await tf::seconds(2);
    // With waitForStart at 2, shots are 7.3 s apart: 0.3 + 3 + 2 s after the shot, then the new
    // cycle's own wait.
    if (!EbulletExplusion::fail) {
        startMainRoutine();
    }
}

} // namespace game
