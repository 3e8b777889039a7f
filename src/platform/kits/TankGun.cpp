/*
 * Aims a turret and barrel and fires shells. update() gathers drag and key input, passes it to
 * aim(), which limits the angles and writes them to the transforms, and calls Fire() on the key.
 * Fire() either hands over to fireSteps or checks the load and runs the shot's steps in turn. Fir
 * and loadingTime are static, so a shot from one gun restarts the reload clock for all of them.
 */
#include "platform/kits/TankGun.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/kits/CameraShake.h"
#include "platform/kits/ChaseCamera.h"
#include "platform/kits/Joystick.h"
#include "platform/kits/KitKeyMap.h"
#include "platform/kits/KitShell.h"
#include "platform/kits/TankController.h"
#include "platform/kits/TurretControlArea.h"
#include "platform/physics/Rigidbody.h"

namespace tf {

void TankGun::awake()
{
    Fir = false;
    tank_ = gameObject().getComponentInParent<TankController>();
    // A body assigned before awake() is kept; the parent search only fills a gap.
    if (!tankRigid) {
        tankRigid = gameObject().getComponentInParent<Rigidbody>();
    }
    KitKeyMap::install();
}

const Ammunition* TankGun::selected() const
{
    // Negative indexes must be refused before the unsigned cast. With an empty catalogue the
    // second test fails for index 0 as well.
    if (selectedAmmunation < 0 ||
        static_cast<std::size_t>(selectedAmmunation) >= ammunition.size()) {
        return nullptr;
    }
    // This refers to the entry inside the catalogue, so do not keep it across changes to
    // ammunition.
    return &ammunition[static_cast<std::size_t>(selectedAmmunation)];
}

bool TankGun::loaded() const
{
    const Ammunition* a = selected();
    // One clock is compared with the selected entry's own time: at 3 seconds an entry needing 2 is
    // loaded and one needing 5 is not, so changing the selection can change the answer at once.
    return a && loadingTime >= a->reloadTime;
}

void TankGun::ChangeAmmunation()
{
    // Also guards the remainder below against a division by zero.
    if (ammunition.empty()) {
        return;
    }
    selectedAmmunation = (selectedAmmunation + 1) % static_cast<int>(ammunition.size());
}

TankController* TankGun::tank() const
{
    return tank_.get();
}

ChaseCamera* TankGun::chaseCamera() const
{
    // The camera is looked up on demand and kept; while the reference is empty, every call
    // searches again.
    if (!chase_) {
        chase_ = findObjectOfType<ChaseCamera>();
    }
    return chase_.get();
}

void TankGun::aim(float yawDegrees, float elevationDegrees)
{
    yaw_ += yawDegrees;
    if (turretYawLimit > 0) {
        yaw_ = std::clamp(yaw_, -turretYawLimit, turretYawLimit);
    } else {
        // Folds the angle into -180 to 180 so it cannot grow without bound: 190 becomes -170.
        yaw_ = std::remainder(yaw_, 360.0f);
    }
    elevation_ = std::clamp(elevation_ + elevationDegrees, minElevation, maxElevation);
    applyAim();
}

void TankGun::applyAim()
{
    if (GameObject* turret = mainGun.get()) {
        // The rotation is rebuilt from the stored angle rather than added to, so rounding does not
        // pile up, and a local rotation set elsewhere is overwritten at the next aim().
        turret->transform().setLocalRotation(quatFromEuler(Vec3(0, yaw_, 0)));
    }
    if (GameObject* b = barrel.get()) {
        // Positive pitch tips forward down, so elevation is its negative.
        b->transform().setLocalRotation(quatFromEuler(Vec3(-elevation_, 0, 0)));
    }
}

void TankGun::update()
{
    // The camera check below comes last, so guns that fail the cheaper tests never trigger a scene
    // search.
    const TankController* t = tank_.get();
    // The clock is class-wide: only the player's gun may run it, or every tank would.
    if (!t || !t->playerDriven() || !canControl || !chaseCamera()) {
        return;
    }
    const float dt = Time::deltaTime();
    loadingTime += dt;
    float yaw = 0;
    float pitch = 0;
    if (TurretControlArea* area = turretArea.get()) {
        // Drag is a distance, so it is not scaled by the frame time: 10 pixels at 0.2 turn 2
        // degrees at any frame rate. The key rates are per second and need dt.
        const Vec2 drag = area->takeDrag();
        yaw += drag.x * dragSensitivity;
        pitch -= drag.y * dragSensitivity;
    }
    if (keyboardInput) {
        yaw += KitKeyMap::turretAxis() * turretTurnRate * dt;
        pitch += KitKeyMap::barrelAxis() * barrelRate * dt;
    }
    if (yaw != 0 || pitch != 0) {
        aim(yaw, pitch);
    }
    if (keyboardInput && Input::getActionDown(KitKeyMap::fire)) {
        Fire();
    }
}

void TankGun::applyRecoil(const Ammunition& a)
{
    Rigidbody* rb = tankRigid.get();
    const GameObject* turret = mainGun.get();
    // The push follows the turret's forward axis, not the barrel's, so elevation does not tilt it.
    // TankController takes over the speed change once it exceeds its push threshold.
    if (rb && turret) {
        rb->addForce(-turret->transform().forward() * static_cast<float>(a.recoilForce),
                     ForceMode::Impulse);
    }
}

GameObject* TankGun::launchShell(const Ammunition& a)
{
    const GameObject* muzzle = barrelOut.get();
    if (!a.projectile || !muzzle) {
        return nullptr;
    }
    const Transform& m = muzzle->transform();
    GameObject& shell = instantiate(*a.projectile, m.position(), m.rotation());
    // The body and the KitShell are each optional; a projectile lacking one skips that setup and
    // is still returned.
    if (Rigidbody* rb = shell.getComponent<Rigidbody>().get()) {
        rb->addForce(m.forward() * static_cast<float>(a.velocity), ForceMode::VelocityChange);
    }
    if (KitShell* ks = shell.getComponent<KitShell>().get()) {
        ks->explosionEffect = a.explosionEffect;
        ks->explosionForce = a.explosionForce;
        ks->explosionRadius = a.explosionRadius;
        ks->lifeTimeOfTheBullet = static_cast<float>(a.projectileLifetime);
        ks->onHit = onShellHit;
    }
    return &shell;
}

void TankGun::spawnFireSmoke(const Ammunition& a)
{
    const GameObject* muzzle = barrelOut.get();
    if (a.fireSmoke && muzzle) {
        instantiate(*a.fireSmoke, muzzle->transform().position(), muzzle->transform().rotation());
    }
}

AudioSource* TankGun::playShotSound(const Ammunition& a)
{
    // A new child for each shot lets sounds overlap instead of cutting each other off; it is set
    // to remove itself when done. fireSoundSource refers to the latest one.
    GameObject& holder = gameObject().addChild("FireSound");
    AudioSource& source = holder.addComponent<AudioSource>();
    source.spatialBlend = 1;
    source.minDistance = 30;
    source.maxDistance = 500;
    source.setVolume(1);
    source.clip = a.fireSound;
    source.loop = false;
    source.setDestroyObjectWhenDone(true);
    source.play();
    fireSoundSource = Ref<AudioSource>(source);
    return &source;
}

void TankGun::resetJoystick()
{
    if (const TankController* t = tank_.get()) {
        if (Joystick* j = t->joystick()) {
            j->resetToRest();
        }
    }
}

void TankGun::shakeCamera()
{
    if (ChaseCamera* c = chaseCamera()) {
        if (CameraShake* s = c->gameObject().getComponentInChildren<CameraShake>().get()) {
            s->DoShake();
        }
    }
}

void TankGun::Fire()
{
    // This comes before the checks for load and ammunition, so a custom shot has to make them and
    // reset loadingTime itself.
    if (fireSteps) {
        fireSteps(*this);
        return;
    }
    const Ammunition* a = selected();
    if (!a || loadingTime < a->reloadTime || currentAmmo < 1) {
        return;
    }
    Fir = true;
    // The steps' results are ignored, so an entry with no projectile still gives recoil, smoke and
    // sound and restarts the clock.
    applyRecoil(*a);
    launchShell(*a);
    spawnFireSmoke(*a);
    playShotSound(*a);
    resetJoystick();
    loadingTime = 0;
    shakeCamera();
}

} // namespace tf
