#include "game/enemies/EnemySlotHealth.h"

#include <stdexcept>
#include <string>

#include "game/audio/soundManager.h"
#include "game/combat/Level_Completed.h"
#include "game/combat/TankProjectile.h"
#include "game/combat/bulletcameraeffect.h"
#include "game/data/DamageTable.h"
#include "game/enemies/EnemyActive.h"
#include "game/enemies/EnemyShooting.h"
#include "game/enemies/EnemySlotRules.h"
#include "game/enemies/navmeshagent.h"
#include "game/level/Level_Manger.h"
#include "game/state/GameState.h"
#include "game/tutorial/Demo.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineLog.h"
#include "platform/core/Time.h"
#include "platform/kits/FloatingLabel.h"
#include "platform/kits/MapIcon.h"
#include "platform/nav/NavAgent.h"

namespace game {

template <int N> bool& EnemySlotHealth<N>::targeted() const
{
    return TankProjectile::targeted(N);
}

template <int N> void EnemySlotHealth<N>::start()
{
    Statics::health() = kFullHealth;
    Statics::dead() = false;
    Statics::healthLow() = false;
    Statics::flame() = false;
    openedLevel = GameState::openedLevel();
    if (const std::optional<SlotDamage> fixed = tableDamage(openedLevel, N)) {
        decrementValue = fixed->damagePerHit;
        Statics::health() = fixed->startHealth;
    }
    display = gameObject().template getComponentInChildren<tf::FloatingLabel>(true);
    b = tf::findObjectOfType<bulletcameraeffect>();
}

template <int N> void EnemySlotHealth<N>::update()
{
    float& health = Statics::health();
    // Without its bar the slot fails here every frame and never takes damage.
    display->value = health / kFullHealth;
    bool handled = false;
    tf::guarded([&] {
        burn();
        if (health <= decrementValue && targeted()) {
            destroyEnemy();
        }
        handled = true;
    });
    if (!handled) {
        return; // the hit flag stays raised: the destruction is tried again next frame
    }
    if (health <= decrementValue) {
        Statics::healthLow() = true;
    }
    if (targeted()) {
        health -= decrementValue;
        targeted() = false;
    }
}

template <int N> void EnemySlotHealth<N>::burn()
{
    // A wreck does not burn: the flame flag outlives the kill, and burning on would repeat
    // the destruction, with its kill hand-over, every frame.
    if (!Statics::flame() || Statics::dead()) {
        return;
    }
    Statics::health() -= enemyBurnRate(N, openedLevel) * tf::Time::deltaTime();
    if (Statics::health() <= kBurnKill) {
        targeted() = true;
    }
}

template <int N> void EnemySlotHealth<N>::destroyEnemy()
{
    const EnemySlotRules rules = enemySlotRules(N);
    ERaaltank->setActive(false);
    EDummytank->setActive(true);
    // From here on the enemy is destroyed, once: the kill is recorded before any step that may
    // fail, and a failing step is skipped rather than stopping the rest. Tried again on every
    // frame, it would show the wreck anew, keep the wreck driving its patrol and never hand the
    // kill over.
    Statics::dead() = true;
    targeted() = false;
    this->invoke(&EnemySlotHealth::disableDummyTank, kWreckTime);
    tf::guarded([&] { removeMapIcon(rules.iconIndex); });
    tf::guarded([&] { stopMovement(); });
    if (rules.stopsShooting) {
        tf::guarded([&] {
            gameObject().template getComponentInChildren<EnemyShooting>(true)->setEnabled(false);
        });
    }
    if (Level_Manger* level = Level_Manger::instance.get()) {
        tf::guarded([&] { level->playSkullAnim(); });
    }
    tf::guarded([&] { handOverKill(rules.checksCompletionFirst); });
    tf::guarded([&] { tutorialHook(); });
}

template <int N> void EnemySlotHealth<N>::removeMapIcon(int index)
{
    // The mission map's entry for the slot, else the enemy's own icon: many levels list fewer
    // icons than they have enemies, and a destroyed enemy's dot must leave the map all the same.
    tf::MapIcon* icon = nullptr;
    if (const bulletcameraeffect* map = b.get();
        map && index < static_cast<int>(map->Eicon.size())) {
        icon = map->Eicon[static_cast<std::size_t>(index)].get();
    } else {
        icon = tf::MapIcon::findOn(gameObject()).get();
    }
    if (icon) {
        icon->destroyIcon();
    }
}

template <int N> void EnemySlotHealth<N>::stopMovement()
{
    gameObject().template getComponentInParent<tf::NavAgent>()->setEnabled(false);
    gameObject().template getComponentInParent<navmeshagent>()->setEnabled(false);
}

template <int N> void EnemySlotHealth<N>::handOverKill(bool checkFirst)
{
    const auto checkComplete = [] {
        if (Level_Completed* completion = Level_Completed::instance.get()) {
            completion->checkComplete();
        }
    };
    if (checkFirst) {
        checkComplete();
    }
    if (const soundManager* sound = soundManager::instance.get()) {
        if (tf::AudioSource* kill = sound->enemyDestroySound.get()) {
            kill->play();
        }
    }
    if (openedLevel > 50) {
        if (EnemyActive* wave = EnemyActive::instance.get()) {
            wave->activeNextEnemyOnKill();
        }
    } else if (const Demo* director = Demo::instance.get(); director && director->setEnemies) {
        if (Level_Completed* completion = Level_Completed::instance.get()) {
            completion->activateNextEnemy();
        }
    }
    if (!checkFirst) {
        checkComplete();
    }
}

template <int N> void EnemySlotHealth<N>::tutorialHook()
{
    const DemoHook hook = enemyKillHook(N, openedLevel);
    if (Demo* director = Demo::instance.get(); hook && director) {
        (director->*hook)();
    }
}

template <int N> void EnemySlotHealth<N>::disableDummyTank()
{
    // A slot 2 to 10 without its pickup keeps the wreck.
    tf::guarded([&] {
        if constexpr (N == 1) {
            if (openedLevel > 50 && firePickUp) {
                firePickUp->setActive(true);
            }
        } else {
            healthPickup->setActive(true);
        }
        EDummytank->setActive(false);
    });
}

template class EnemySlotHealth<1>;
template class EnemySlotHealth<2>;
template class EnemySlotHealth<3>;
template class EnemySlotHealth<4>;
template class EnemySlotHealth<5>;
template class EnemySlotHealth<6>;
template class EnemySlotHealth<7>;
template class EnemySlotHealth<8>;
template class EnemySlotHealth<9>;
template class EnemySlotHealth<10>;

namespace {

template <int N> tf::Component& addSlot(tf::GameObject& obj, const EnemySlotSetup& setup)
{
    auto& health = obj.addComponent<EnemySlotHealth<N>>();
    health.ERaaltank = setup.liveTank;
    health.EDummytank = setup.wreck;
    health.firePickUp = setup.firePickUp;
    health.healthPickup = setup.healthPickup;
    health.decrementValue = setup.authoredDamage;
    return health;
}

} // namespace

tf::Component& addEnemySlotHealth(tf::GameObject& obj, int slot, const EnemySlotSetup& setup)
{
    switch (slot) {
    case 1:
        return addSlot<1>(obj, setup);
    case 2:
        return addSlot<2>(obj, setup);
    case 3:
        return addSlot<3>(obj, setup);
    case 4:
        return addSlot<4>(obj, setup);
    case 5:
        return addSlot<5>(obj, setup);
    case 6:
        return addSlot<6>(obj, setup);
    case 7:
        return addSlot<7>(obj, setup);
    case 8:
        return addSlot<8>(obj, setup);
    case 9:
        return addSlot<9>(obj, setup);
    case 10:
        return addSlot<10>(obj, setup);
    default:
        throw std::out_of_range("no enemy slot " + std::to_string(slot));
    }
}

} // namespace game
