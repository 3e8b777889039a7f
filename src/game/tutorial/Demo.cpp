/*
 * Sets a battle level up for its lessons and holds the delayed steps and camera switches those
 * lessons use. start() and startFunctionOnWave() both run levelSetUp(), which reads the opened
 * level from the preferences and picks a delayed step, a timed sequence or the ordinary controls.
 * Delayed steps guard themselves because they run alone later, while the camera switches let a
 * failure through to the sequence that called them.
 */
#include "game/tutorial/Demo.h"

#include "game/combat/Level_Completed.h"
#include "game/enemies/EnemySlotStatics.h"
#include "game/level/Level_Manger.h"
#include "game/state/StateKeys.h"
#include "game/tutorial/DemoSteps.h"
#include "platform/anim/Animator.h"
#include "platform/core/EngineLog.h"
#include "platform/render/Camera.h"
#include "platform/store/Prefs.h"

namespace game {

void Demo::awake()
{
    instance = tf::Ref<Demo>(this);
}

void Demo::start()
{
    levelSetUp();
}

void Demo::startFunctionOnWave()
{
    levelSetUp();
}

void Demo::levelSetUp()
{
    // One director serves whichever garage tank the level was opened with.
    if (!player && Level_Manger::instance) {
        player = Level_Manger::instance->PlayerTank;
    }
    tf::guarded([&] {
        // Read again at each set-up; the sequences use this copy of the level number.
        openedLevel = tf::Prefs::getInt(keys::openedLevel);
        demo::setAllActive(hideInStart, false);
        // Only the default case shows activeInStart; the listed levels leave it to their lessons.
        // Level 6, for example, runs truckDemo(), which brings the hideInStart controls back after
        // 2 + 2.5 + 3 = 7.5 s.
        switch (openedLevel) {
        case 2:
            invoke(&Demo::deactiveSecondEnemy, 0.5f);
            break;
        case 3:
            invoke(&Demo::activateStartlvl3, 2.5f);
            break;
        case 6:
        case 14:
            startSequence(truckDemo());
            break;
        case 8:
        case 10:
            startSequence(oilTankDemo());
            break;
        default:
            demo::setAllActive(activeInStart, true);
            break;
        }
        if (setEnemies) {
            invoke(&Demo::setEnemyTank, 0.3f);
        }
        invoke(&Demo::enableFireAnimation, 2.4f);
    });
}

void Demo::setEnemyTank()
{
    tf::guarded([&] { Level_Completed::instance->setEnemies(enemies, enableShooting); });
}

void Demo::deactiveSecondEnemy()
{
    tf::guarded([&] { enemy2->setActive(false); });
}

void Demo::activateStartlvl3()
{
    tf::guarded([&] {
        turrentbtn->setActive(true);
        turrentbg->setActive(true);
        turrentAnim->setActive(true);
    });
}

void Demo::enableFireAnimation()
{
    tf::guarded([&] {
        // A button hidden at this moment, by itself or through a parent, keeps its animator as it
        // was until a later set-up schedules this step again.
        if (fireBtn->activeInHierarchy()) {
            fireBtn->getComponent<tf::Animator>()->setEnabled(true);
        }
    });
}

void Demo::callSecondEnemy()
{
    tf::guarded([&] {
        enemy1->setActive(false);
        enemy2->setActive(true);
        enemy2Dummy->setActive(false);
        zoomBtn->setActive(true);
        zoomDemo->setActive(true);
    });
}

void Demo::showFireBtnAfterMiss()
{
    tf::guarded([&] {
        // A shot at 0 s that kills at 0.5 s has the enemies swapped by 2 s, so the call at 3 s
        // finds enemy1 inactive and leaves the button to zoomPressed().
        if (!EnemySlotStatics<1>::e1d && enemy1->activeInHierarchy() &&
            !enemy2->activeInHierarchy()) {
            activeInStart.at(0)->setActive(true);
        }
    });
}

void Demo::deactiveairstrikePickedTxt()
{
    tf::guarded([&] { airstrikePickedTxt->setActive(false); });
}

void Demo::enableOiltankParticle()
{
    tf::guarded([&] { oiltankParticle->setActive(true); });
}

void Demo::showHideObjecets()
{
    tf::guarded([&] { demo::setAllActive(hideAfterPickup, true); });
}

void Demo::demoCameraOn()
{
    airstrikeDemoCam->setActive(true);
    showGameplayView(false);
}

void Demo::demoCameraOff()
{
    airstrikeDemoCam->setActive(false);
    showGameplayView(true);
}

void Demo::showGameplayView(bool shown)
{
    // The controller knows which view the player chose, the chase camera or the gun sight,
    // also while the demo showed.
    if (Level_Manger* m = Level_Manger::instance.get()) {
        // The flag is inverted: demoCameraOn() passes false, which holds the view. mainCam is
        // switched directly only without a controller.
        m->holdView(!shown);
        return;
    }
    mainCam->setEnabled(shown);
}

} // namespace game
