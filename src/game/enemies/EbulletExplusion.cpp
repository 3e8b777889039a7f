/*
 * Runs an enemy shell from impact to removal, and the player's defeat and return. A hit lowers the
 * shared health; each live shell watches that value in update and starts the blast once it is low,
 * which stops the tank, waits and then fails the level or offers a respawn. Health and the fail
 * flag are static, so they outlive the shells, and the respawn can do without one.
 */
#include "game/enemies/EbulletExplusion.h"

#include <algorithm>

#include "game/enemies/EnemyActive.h"
#include "game/enemies/EnemyShooting.h"
#include "game/level/Level_Manger.h"
#include "game/services/Ads_Manager.h"
#include "game/state/GameState.h"
#include "platform/anim/Animator.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineLog.h"
#include "platform/core/Time.h"
#include "platform/kits/HitIndicator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace game {

namespace {

// Runs one step of a handler; false when it failed, which ends the handler silently.
template <class F> bool step(F&& fn)
{
    // Set after fn returns, so a throw inside leaves it false.
    bool ok = false;
    tf::guarded([&] {
        fn();
        ok = true;
    });
    return ok;
}

tf::Animator* tankAnimator(const tf::GameObject& tank)
{
    return tank.getComponentInChildren<tf::Animator>(true).get();
}

} // namespace

void EbulletExplusion::awake()
{
    instance = tf::Ref<EbulletExplusion>(this);
}

void EbulletExplusion::start()
{
    Manger = tf::findObjectOfType<Level_Manger>();
    fail = false;
    startedAt_ = tf::Time::time();
    invoke(&EbulletExplusion::destroyBullet, kLifetime);
}

tf::GameObject& EbulletExplusion::body() const
{
    // The flying body is the parent; a hit volume without one is its own body.
    tf::GameObject* parent = gameObject().parent();
    return parent ? *parent : gameObject();
}

void EbulletExplusion::destroyBullet()
{
    tf::GameObject& b = body();
    if (b.activeInHierarchy()) {
        tf::destroy(b);
    }
}

void EbulletExplusion::update()
{
    // Health is shared, so several shells can pass this test; checkFail, set in blast, is per
    // shell. From 150, the 29th hit leaves 150 - 145 = 5 and meets it.
    if (!checkFail && PHealth <= 5) {
        startSequence(blast());
    }
}

void EbulletExplusion::onTriggerEnter(tf::Collider& other)
{
    const tf::GameObject& struck = other.gameObject();
    if (struck.compareTag("Player") || struck.compareTag("Ptank") || struck.compareTag("Demo")) {
        tf::guarded([&] { hitPlayer(); });
    } else if (struck.compareTag("OB")) {
        tf::guarded([&] { EBTouch(); });
    }
}

void EbulletExplusion::hitPlayer()
{
    PHealth -= kDamage;
    // The HUD shows where it came from: back along the shell's flight.
    tf::Vec3 flight = transform().forward();
    if (tf::Ref<tf::Rigidbody> body = gameObject().getComponent<tf::Rigidbody>()) {
        // A nearly still body has no usable direction, and normalizing a zero vector gives no
        // valid result, so the shell's facing is kept.
        if (glm::length(body->velocity()) > 1e-3f) {
            flight = glm::normalize(body->velocity());
        }
    }
    tf::HitIndicator::report(transform().position() - flight * 20.0f);
    // The first physics step of a new shell comes before its start.
    if (!Manger) {
        Manger = tf::findObjectOfType<Level_Manger>();
    }
    if (Manger->openedLevel > 50) {
        // Also hides it at 80 or more: from 150, the 14th hit leaves 80 and the 15th, at 75, shows
        // it.
        Manger->AdHealth->setActive(PHealth < 80);
    }
    Manger->AllPanels.at(6)->getComponent<tf::Animator>()->play("Panel animation");
    startSequence(btouch());
}

tf::Sequence EbulletExplusion::btouch()
{
    explosioneffect->setActive(true);
    mesh->setActive(false);
    co_await tf::seconds(2);
    explosioneffect->setActive(false);
}

void EbulletExplusion::EBTouch()
{
    if (fail) {
        return;
    }
    explosioneffect->setActive(true);
    // The removal scheduled at start goes with this hit volume: the body, which still shows the
    // explosion, is handed its own for the time that was left.
    tf::GameObject& b = body();
    if (&b != &gameObject()) {
        // Struck 3 s after its start, the body stays for another 7 s; the maximum keeps the delay
        // from going negative.
        tf::destroy(b, std::max(0.0f, kLifetime - (tf::Time::time() - startedAt_)));
    }
    tf::destroy(gameObject());
}

void EbulletExplusion::destroyPlayerTank()
{
    tf::GameObject& tank = *Manger->PlayerTank;
    // The destroyed-tank animation is content: a tank without one just stops.
    if (tf::Animator* anim = tankAnimator(tank)) {
        // restorePlayer switches the animator off, so it is switched on again before play.
        anim->setEnabled(true);
        anim->play("tank destroy");
    }
    tank.getComponent<tf::Rigidbody>()->setKinematic(true);
}

tf::Sequence EbulletExplusion::blast()
{
    const bool ready = step([&] {
        // Cleared before the wait so that a respawn during it, which sets the flag again, can be
        // told apart afterwards.
        Level_Manger::isNotFail = false;
        checkFail = true;
        explosioneffect->setActive(true);
        destroyPlayerTank();
        fail = true;
        Manger->hideonPause();
    });
    if (!ready) {
        co_return;
    }
    co_await tf::seconds(2);
    step([&] {
        afterPlayerDestroyed();
        explosioneffect->setActive(false);
    });
}

void EbulletExplusion::afterPlayerDestroyed()
{
    if (Manger->openedLevel <= 50) {
        Manger->callFail();
        return;
    }
    const bool online = tf::Application::internetReachability() !=
                        tf::Application::Reachability::NotReachable;
    if (Ads_Manager* ads = Ads_Manager::Instance.get()) {
        ads->isInternet = online;
    }
    if (online) {
        Manger->showRespawnPanel();
    } else if (!Level_Manger::isNotFail) {
        // A respawn during the wait has set the flag, and then the level must not fail here.
        Manger->callFail();
    }
}

void EbulletExplusion::respawn()
{
    tf::guarded([&] { restorePlayer(Manger, this); });
}

void EbulletExplusion::respawnPlayer()
{
    if (EbulletExplusion* shell = instance.get()) {
        shell->respawn();
        return;
    }
    tf::guarded([] { restorePlayer(Level_Manger::instance, nullptr); });
}

void EbulletExplusion::restorePlayer(const tf::Ref<Level_Manger>& controller,
                                     EbulletExplusion* shell)
{
    Level_Manger::isNotFail = true;
    Level_Manger& level = *controller;
    // Levels count from 1 and the list from 0: level 51 is entry 50.
    level.levels.at(static_cast<std::size_t>(GameState::openedLevel() - 1))->setActive(true);
    level.PlayerTank->setActive(true);
    if (shell) {
        shell->explosioneffect->setActive(false);
    }
    tf::GameObject& tank = *level.PlayerTank;
    if (tf::Animator* anim = tankAnimator(tank)) {
        anim->play("idle");
        anim->play("tank destroy", 0, 0);
        anim->setEnabled(false);
    }
    tank.getComponent<tf::Rigidbody>()->setKinematic(false);
    level.fireeffect.at(static_cast<std::size_t>(level.currentPlayer))->setActive(false);
    // Above the threshold in update, so live shells stop seeing a defeated player.
    PHealth = kRespawnHealth;
    fail = false;
    if (shell) {
        // Keeps this shell, if it still flies, from starting another blast.
        shell->checkFail = true;
    }
    level.showonResume();
    // Timed on the controller: the shell may be removed before the 2 s are up.
    level.startSequence(fireAgainLater());
}

tf::Sequence EbulletExplusion::fireAgainLater()
{
    co_await tf::seconds(2);
    enemyshootingOn();
}

void EbulletExplusion::enemyshootingOn()
{
    tf::guarded([&] {
        for (const tf::Ref<tf::GameObject>& enemy : EnemyActive::instance->enemies) {
            // The empty test must precede front(), which needs a child. An enemy whose first child
            // is inactive is passed over.
            if (!enemy->activeInHierarchy() || enemy->children().empty() ||
                !enemy->children().front()->activeInHierarchy()) {
                continue;
            }
            EnemyShooting& fire = *enemy->getComponentInChildren<EnemyShooting>();
            // The flags are set before the routine starts, so it finds them in place from its
            // first step.
            fire.notShoot = false;
            fire.startShoot = true;
            EnemyShooting::gotyou = true;
            fire.startMainRoutine();
        }
    });
}

} // namespace game
