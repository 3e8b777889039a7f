/*
 * Turns the battle's flags into a win, a next wave or nothing, and plays the timed sequences for
 * winning, bringing in enemies and opening the gate. start() sets Manager and currentLevel, which
 * the gate lookup, the judging and the reward then read. Each sequence waits between guarded steps
 * and ends at the first one that reports failure, so a later step can count on those before it.
 * The enemy methods share one list, in which index 0 is the enemy that starts in play.
 */
#include "game/combat/Level_Completed.h"

#include <string>

#include "game/audio/soundManager.h"
#include "game/combat/bulletcamera.h"
#include "game/enemies/EnemyShooting.h"
#include "game/enemies/EnemySlotStatics.h"
#include "game/level/CompletionRules.h"
#include "game/level/Level_Manger.h"
#include "game/state/GameState.h"
#include "game/tutorial/Demo.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Tween.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineLog.h"
#include "platform/kits/MapIcon.h"
#include "platform/kits/MiniMap.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

// True only with a live director whose setEnemies is set; without one, checkEnemyShooting() does
// nothing and enableShooting() only sets flags.
bool directorSequences()
{
    const Demo* director = Demo::instance.get();
    return director && director->setEnemies;
}

} // namespace

void Level_Completed::awake()
{
    instance = tf::Ref<Level_Completed>(this);
}

void Level_Completed::start()
{
    currentLevel = GameState::openedLevel();
    currentEnemy = 0;
    // The flag is class-wide and would carry an earlier level's open gate into this one.
    GO = false;
    // Looked up before findGate(), which goes through it to reach the level objects.
    Manager = tf::findObjectOfType<Level_Manger>();
    if (!gate) {
        findGate();
    }
}

void Level_Completed::findGate()
{
    // One component serves every level object; the gate is the one of the level played.
    tf::guardedStep([&] {
        // Level numbers count from 1 and the list from 0, so level 3 is entry 2. Level 0 would
        // wrap to a huge index, which at() rejects.
        const tf::GameObject& level = *Manager->levels.at(std::size_t(currentLevel - 1));
        level.forEachInTree(true, [&](const tf::GameObject& o) {
            // The first animator found on an object tagged "Gate" wins; a tagged object without
            // one leaves gate empty and the search goes on.
            if (!gate && o.compareTag("Gate")) {
                gate = o.getComponent<tf::Animator>();
            }
        });
    });
}

void Level_Completed::checkComplete()
{
    Level_Manger* manager = Manager.get();
    const Demo* director = Demo::instance.get();
    // A missing manager or director counts as a flag that is not set, so the rule can be judged
    // without them.
    const CompletionFlags flags = currentCompletionFlags(manager && manager->airstrikeDone,
                                                         director && director->oiltankDestroyed);
    switch (completionOutcome(currentLevel, flags)) {
    case CompletionOutcome::Complete:
        complete();
        break;
    case CompletionOutcome::NextWave:
        if (manager) {
            manager->waveNext();
        }
        break;
    case CompletionOutcome::Nothing:
        break;
    }
}

void Level_Completed::complete()
{
    startSequence(comp());
}

tf::Sequence Level_Completed::comp()
{
    Level_Manger* m = Manager.get();
    // A level already lost shows no completion, and one already won does not pay twice.
    if (!m || m->levelFailed || m->levelCompleted) {
        co_return;
    }
    const bool begun = tf::guardedStep([&] {
        // Set before the first wait, so a second comp() started during the waits below returns at
        // the check above.
        m->levelCompleted = true;
        m->flameThroughReleased();
        m->hideonPause();
        m->AllPanels.at(0)->setActive(false);
        m->hidePanel->setActive(true);
    });
    // Runs after panel 0 is hidden, and in a guard of its own, so a failure here does not stop the
    // completion.
    tf::guarded([&] { bulletcamera::holdLastStrike(m->AllPanels.at(0)); });
    if (!begun) {
        co_return;
    }
    // The waits add up to 1.2 + 0.5 + 0.8 + 1.5 = 4 s: the animation comes at 1.2 s, the victory
    // panel at 1.7 s, the win sound at 2.5 s and the reward at 4 s.
    co_await tf::seconds(1.2f);
    // Goes through Manager again, not m: a plain pointer taken before a wait may no longer be good
    // after it.
    if (!tf::guardedStep([&] { Manager->callCompleteAnimation(); })) {
        co_return;
    }
    co_await tf::seconds(0.5f);
    if (!tf::guardedStep([&] { victoryPanel->setActive(true); })) {
        co_return;
    }
    co_await tf::seconds(0.8f);
    const bool sounded = tf::guardedStep([&] {
        // With no sound manager the step still succeeds, and the reward follows.
        if (soundManager* sound = soundManager::instance.get()) {
            sound->playBGAudio(false, false);
            sound->win->play();
        }
    });
    if (!sounded) {
        co_return;
    }
    co_await tf::seconds(1.5f);
    tf::guardedStep([&] { payReward(); });
}

void Level_Completed::payReward()
{
    Level_Manger& m = *Manager;
    m.PlayerTank->setActive(false);
    m.AllPanels.at(2)->setActive(true);
    m.mainCamParent->setActive(false);
    victoryPanel->setActive(false);
    tf::GameObject& mapObject = m.map->gameObject();
    if (mapObject.activeSelf()) {
        mapObject.setActive(false);
    }
    // One transaction: a kill in between must not pay the coins and lose the level.
    int balance = 0;
    GameState::atomically([&] {
        balance = GameState::addCoins(kReward);
        GameState::setLevelCompleted(currentLevel);
    });
    m.Moneytext->text = std::to_string(balance);
    m.showPromotion(true);
    m.triggerAnalytics(1);
}

// at() throws for an index outside the list, so the callers use this inside a guarded step.
EnemyShooting& Level_Completed::fireOf(std::size_t index) const
{
    return *enemies.at(index)->getComponentInChildren<EnemyShooting>(true);
}

void Level_Completed::setEnemies(const std::vector<tf::Ref<tf::GameObject>>& list, bool isShooting)
{
    enemies = list;
    tf::guardedStep([&] {
        for (std::size_t i = 0; i < enemies.size(); ++i) {
            enemies[i]->setActive(false);
            if (isShooting) {
                fireOf(i).notShoot = false;
            }
        }
        // On an empty list at(0) throws, which ends the step before either timer is set.
        enemies.at(0)->setActive(true);
        if (isShooting) {
            // The hold lasts 2.0 - 0.3 = 1.7 s. The order matters: with the two delays swapped,
            // the enemies would end up held.
            invoke(&Level_Completed::disableShooting, 0.3f);
            invoke(&Level_Completed::enableShooting, 2.0f);
        }
    });
}

void Level_Completed::disableShooting()
{
    tf::guardedStep([&] {
        for (std::size_t i = 0; i < enemies.size(); ++i) {
            fireOf(i).notShoot = true;
        }
        // The loop flags every enemy in the list, but only the first has its running routines
        // stopped.
        fireOf(0).stopAllRoutines();
        EnemyShooting::gotyou = false;
    });
}

void Level_Completed::enableShooting()
{
    tf::guardedStep([&] {
        for (std::size_t i = 0; i < enemies.size(); ++i) {
            EnemyShooting& fire = fireOf(i);
            fire.notShoot = false;
            fire.startShoot = true;
        }
        EnemyShooting::gotyou = true;
        // stopAllRoutines() in disableShooting() ended the first enemy's routines, so under such a
        // director its main one is started again here.
        if (directorSequences()) {
            fireOf(0).startMainRoutine();
        }
    });
}

void Level_Completed::checkEnemyShooting()
{
    if (!directorSequences()) {
        return;
    }
    tf::guardedStep([&] {
        enemies.at(0)->setActive(true);
        // A shorter hold than in setEnemies(): 1.0 - 0.1 = 0.9 s.
        invoke(&Level_Completed::disableShooting, 0.1f);
        invoke(&Level_Completed::enableShooting, 1.0f);
    });
}

void Level_Completed::activateNextEnemy()
{
    // The cast comes before the subtraction, so an empty list gives -1 and not a huge unsigned
    // number. With 3 enemies, 0 and 1 start the next one and 2 does not.
    if (currentEnemy < int(enemies.size()) - 1) {
        startSequence(showNextEnemy());
    }
}

tf::Sequence Level_Completed::showNextEnemy()
{
    co_await tf::seconds(1);
    const bool shown = tf::guardedStep([&] {
        nextEnemyMessage->setActive(true);
        // The same message object serves each enemy, so its tween is started over.
        nextEnemyMessage->getComponent<tf::Tween>()->restart();
    });
    if (!shown) {
        co_return;
    }
    co_await tf::seconds(1.5f);
    const bool broughtIn = tf::guardedStep([&] {
        // Counted up only now, 2.5 s after the start, so until then currentEnemy still names the
        // enemy before.
        currentEnemy += 1;
        tf::GameObject& enemy = *enemies.at(std::size_t(currentEnemy));
        enemy.setActive(true);
        tf::MapIcon::findOn(enemy)->show();
    });
    if (!broughtIn) {
        co_return;
    }
    co_await tf::seconds(3);
    tf::guardedStep([&] { nextEnemyMessage->setActive(false); });
}

void Level_Completed::startGateOpen()
{
    startSequence(gateOpen());
}

// A kinematic body does not respond to forces, so the tank stays put until this is called again
// with false.
void Level_Completed::setPlayerHeld(bool held) const
{
    Manager->PlayerTank->getComponent<tf::Rigidbody>()->setKinematic(held);
}

tf::Sequence Level_Completed::gateOpen()
{
    if (!tf::guardedStep([&] { Manager->AllPanels.at(0)->setActive(false); })) {
        co_return;
    }
    co_await tf::seconds(2);
    const bool opened = tf::guardedStep([&] {
        gate->play("GAte animaton");
        // With the new tag, a shell that strikes it no longer takes the "Gate" branch of
        // TankProjectile::registerHit().
        gate->gameObject().setTag("Walls");
        DestroyInformation->setActive(true);
        setPlayerHeld(true);
    });
    if (!opened) {
        co_return;
    }
    co_await tf::seconds(6.5f);
    tf::guardedStep([&] {
        Manager->AllPanels.at(0)->setActive(true);
        setPlayerHeld(false);
        // Raised 2 + 6.5 = 8.5 s after the start, together with clearing the dead flags of slots 1
        // to 5, so the second phase begins with none of them marked dead.
        GO = true;
        for (int slot = 1; slot <= 5; ++slot) {
            *enemySlotFields(slot).dead = false;
        }
    });
}

} // namespace game
