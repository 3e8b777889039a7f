/*
 * Fires the player's gun if it is ready and runs the effects that go with the shot. The level's
 * stick and chase camera are used where they exist, and the kit gun's own otherwise. Each shot
 * sets the shared reload clock to zero, and the check at the start of fireTankGun() reads that
 * clock before the next one.
 */
#include "game/combat/TankGunFire.h"

#include <algorithm>

#include "game/audio/soundManager.h"
#include "game/level/Level_Manger.h"
#include "game/state/GameState.h"
#include "game/tutorial/Demo.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/EngineLog.h"
#include "platform/kits/CameraShake.h"
#include "platform/kits/ChaseCamera.h"
#include "platform/kits/Joystick.h"
#include "platform/kits/TankGun.h"

namespace game {

namespace {

void tutorialSteps()
{
    Demo* director = Demo::instance.get();
    if (!director) {
        return;
    }
    tf::guarded([&] {
        if (GameState::openedLevel() == 2) {
            director->hideFireBtn();
        }
        // The button's rest pose ends the fire cue.
        if (tf::Animator* cue = director->fireBtn->getComponent<tf::Animator>().get()) {
            cue->rebind();
        }
    });
}

void shake(tf::TankGun& gun)
{
    const Level_Manger* level = Level_Manger::instance.get();
    const tf::ChaseCamera* chase = level ? level->Main_Camera.get() : nullptr;
    // The kit's shake stands in only when there is no chase camera; a chase camera without a shake
    // component gives none.
    if (!chase) {
        gun.shakeCamera();
        return;
    }
    if (tf::CameraShake* s = chase->gameObject().getComponentInChildren<tf::CameraShake>().get()) {
        s->DoShake();
    }
}

} // namespace

void resetStickToRest(tf::TankGun* gun)
{
    const Level_Manger* level = Level_Manger::instance.get();
    const tf::GameObject* stick = level ? level->joystick.get() : nullptr;
    if (!stick) {
        if (gun) {
            gun->resetJoystick();
        }
        return;
    }
    if (tf::Joystick* j = stick->getComponentInChildren<tf::Joystick>(true).get()) {
        j->resetToRest();
    }
}

void fireTankGun(tf::TankGun& gun)
{
    const tf::Ammunition* a = gun.selected();
    // With a reload time of 3 s, a clock at 2.9 returns here and one at 3.0 fires, provided a
    // round is left.
    if (!a || tf::TankGun::loadingTime < a->reloadTime || gun.currentAmmo < 1) {
        return;
    }
    tf::TankGun::Fir = true;
    if (Level_Manger* level = Level_Manger::instance.get()) {
        // Guarded, so a failure in the HUD does not cost the shot.
        tf::guarded([&] { level->fireAnim(); });
    }
    gun.applyRecoil(*a);
    gun.launchShell(*a);
    gun.spawnFireSmoke(*a);
    tf::AudioSource* shot = gun.playShotSound(*a);
    if (const soundManager* sound = soundManager::instance.get()) {
        // A setting of 0.5 plays at 0.5, and one of 0.9 is cut to 0.6.
        shot->setVolume(std::clamp(sound->SFXSoundVolume, 0.0f, kMaxShotVolume));
    }
    resetStickToRest(&gun);
    tutorialSteps();
    tf::TankGun::loadingTime = 0;
    shake(gun);
}

} // namespace game
