// The director's hooks: what kills, shots, sightings, pickups and HUD buttons set off.
#include "game/audio/soundManager.h"
#include "game/combat/Level_Completed.h"
#include "game/enemies/TruckMoving.h"
#include "game/level/Level_Manger.h"
#include "game/tutorial/Demo.h"
#include "game/tutorial/DemoSteps.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/EngineLog.h"
#include "platform/kits/Joystick.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

constexpr const char* kJoystickHint = "joystickLeftAnim";
constexpr const char* kFireCue = "Fbtnanimation";
// A shot's fire button comes back once the gun has reloaded (the catalogue's 3 s).
constexpr float kReloadSeconds = 3.0f;
// Entry 6 of hideInStart is the flamethrower of the flame lesson.
constexpr std::size_t kFlameEntry = 6;

// Unguarded, so that inside a hook a failure ends that hook; checkLevelCompleteAirstrike() hands
// it to tf::guarded itself.
void checkComplete()
{
    Level_Completed::instance->checkComplete();
}

} // namespace

void Demo::joystickLeftDemo()
{
    tf::guarded([&] {
        joystickAnim->setActive(true);
        // Played after the activation, since enabling the object may start the default clip
        // through onEnable(); this call then has the last word.
        joystickAnim->getComponent<tf::Animation>()->play(kJoystickHint);
    });
}

void Demo::joystickStopDemo()
{
    tf::guarded([&] {
        // stop() leaves the hint in whatever pose it had; the next joystickLeftDemo() starts the
        // clip from time 0, so no rewind is needed here.
        joystickAnim->getComponent<tf::Animation>()->stop();
        joystickAnim->setActive(false);
    });
}

void Demo::disableJoystick()
{
    tf::guarded([&] {
        joystickBtn->setActive(false);
        joystickBg->setActive(false);
        joystickAnim->setActive(false);
        // The hidden stick no longer hears the finger that held it; let the tank go too.
        joystickBg->getComponent<tf::Joystick>()->release();
        hideInStart.at(0)->setActive(true);
        // A kinematic body does not answer to forces, so physics cannot push the tank on once the
        // lesson has ended.
        player->getComponent<tf::Rigidbody>()->setKinematic(true);
    });
}

void Demo::disableTurrent()
{
    turrentbtn->setActive(false);
    turrentbg->setActive(false);
    turrentAnim->setActive(false);
    // Raised before the text is written, so the first sighting shows 1. The later at(kFlameEntry)
    // needs a list of seven or more entries and throws on a shorter one, with the count already
    // raised.
    fires += 1;
    Level_Manger::instance->firecounttxt->text = std::to_string(fires);
    hideInStart.at(kFlameEntry)->setActive(true);
    fireThrowerDemo->setActive(true);
}

void Demo::resetturrentDemo()
{
    resetturrentbtn->setActive(true);
    resetturrentAnim->setActive(true);
    hideInStart.at(kFlameEntry)->setActive(false);
    fireThrowerDemo->setActive(false);
    // Comes last, so a failure in a step above leaves the flame release uncalled and goes to the
    // caller.
    Level_Manger::instance->flameThroughReleased();
}

void Demo::hideFireBtn()
{
    tf::guarded([&] {
        activeInStart.at(0)->setActive(false);
        // With the second enemy up, the shot leads to the zoom view and no timer is set, because
        // zoomPressed() is what shows the fire button in that part of the lesson.
        if (enemy2->activeInHierarchy()) {
            Level_Manger::instance->Zoom();
        } else {
            // Before the second enemy is called nothing else brings the button back: a shot
            // that misses the first enemy would leave the player unable to fire again.
            invoke(&Demo::showFireBtnAfterMiss, kReloadSeconds);
        }
    });
}

void Demo::zoomPressed()
{
    tf::guarded([&] {
        zoomDemo->setActive(false);
        zoomBtn->setActive(false);
        const tf::Ref<tf::GameObject>& fire = activeInStart.at(0);
        fire->setActive(true);
        fire->getComponent<tf::Animator>()->play(kFireCue);
    });
}

void Demo::firstEnemyKilled()
{
    // The 1.5 s wait leaves the first enemy in the scene for a moment before callSecondEnemy()
    // hides it.
    tf::guarded([&] { invoke(&Demo::callSecondEnemy, 1.5f); });
}

void Demo::firstEnemyKilled1()
{
    tf::guarded([&] { startSequence(airstrikeIntroduction()); });
}

void Demo::activeAirstrikePickup()
{
    tf::guarded([&] {
        fireBtn->setActive(false);
        airstrikeBtn->setActive(false);
        airstrikePickup->setActive(true);
        demo::showWithTween(airstrikePickedTxt);
        invoke(&Demo::deactiveairstrikePickedTxt, 4.0f);
    });
}

void Demo::airstrikePicked()
{
    tf::guarded([&] {
        demo::setAllActive(hideAfterPickup, false);
        startSequence(airstrikePickupDemo());
    });
}

void Demo::airstrikeClicked()
{
    tf::guarded([&] {
        airstrikeBtn->setActive(false);
        // The volumes are set before the aircraft is activated below, so a source that starts with
        // its object is already at the right level. Without a sound manager the sources keep the
        // volume they have.
        if (const soundManager* sound = soundManager::instance.get()) {
            // The aircraft's engine and its blast play at the effects volume.
            for (tf::AudioSource* source :
                 airstrike->getComponentsInChildren<tf::AudioSource>(true)) {
                source->setVolume(sound->SFXSoundVolume);
            }
        }
        airstrike->setActive(true);
        // The hand is optional: airstrikePickupDemo() shows it, while airstrikeIntroduction()
        // offers the same button without it.
        if (airstrikeHand) {
            airstrikeHand->setActive(false);
        }
    });
}

void Demo::checkLevelCompleteAirstrike()
{
    if (!checkAirstrikeWin) {
        return;
    }
    // Cleared before the check runs, so repeated calls report the airstrike once, even if the
    // check fails.
    checkAirstrikeWin = false;
    Level_Manger::instance->airstrikeDone = true;
    tf::guarded(checkComplete);
}

void Demo::checkTruckDestroy()
{
    tf::guarded([&] {
        if (!focusedTruck) {
            // Thrown inside the guard, this ends the hook: without a truck in the volume the goal
            // is not recorded and completion is not checked.
            throw tf::MissingReference("no truck in the detection volume");
        }
        TruckMoving& drive = *focusedTruck->getComponent<TruckMoving>();
        drive.canMove = false;
        drive.particle->setActive(true);
        // Recorded ahead of checkComplete(), so that the goal already stands when completion is
        // judged.
        oiltankDestroyed = true;
        if (tf::AudioSource* engine = truck1->getComponent<tf::AudioSource>().get()) {
            engine->stop();
        }
        checkComplete();
    });
}

void Demo::startTruck()
{
    // Left unguarded because truckDemo() calls it: a truck without the component ends that
    // sequence before the engine sound starts.
    truck1->getComponent<TruckMoving>()->setEnabled(true);
}

void Demo::checkOilTankDestroy()
{
    tf::guarded([&] {
        // Scheduled first, so the particles still appear 0.3 s later if the completion check
        // fails.
        invoke(&Demo::enableOiltankParticle, 0.3f);
        oiltankDestroyed = true;
        checkComplete();
    });
}

void Demo::enableOilTanker()
{
    tf::guarded([&] { startSequence(oilTankerReveal()); });
}

void Demo::enableBarrelAnim()
{
    tf::guarded([&] {
        demo::setAllActive(hideAfterPickup, false);
        startSequence(oilTankDemo());
        // oilTankDemo() does not touch hideAfterPickup, so the list is hidden above and shown
        // again from here. The demo takes 1.2 + 3.0 = 4.2 s, and 4.3 s brings the objects back
        // just after its camera has gone; a longer demo needs a longer delay.
        invoke(&Demo::showHideObjecets, 4.3f);
    });
}

void Demo::showTentCam()
{
    tf::guarded([&] { startSequence(tentReveal()); });
}

} // namespace game
