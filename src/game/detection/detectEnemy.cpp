/*
 * Turns trigger events from the volume in front of the gun into paint, cue and focus changes. The
 * other collider's tag picks the path: a slot tag leads to the enemy's EnemyTargetMaterial and the
 * fire button, "Truck" and "oiltank" to the shared focus flags. Leaving undoes the paint and the
 * focus, while each stay records the enemy's position and passes the level's flame state to its
 * slot. In two lesson levels an entering enemy also stops the tank.
 */
#include "game/detection/detectEnemy.h"

#include <stdexcept>

#include "game/combat/TankProjectile.h"
#include "game/combat/bulletcameraeffect.h"
#include "game/detection/DetectionSetup.h"
#include "game/detection/EnemyTargetMaterial.h"
#include "game/enemies/EnemySlotStatics.h"
#include "game/level/Level_Manger.h"
#include "game/state/GameState.h"
#include "game/tutorial/Demo.h"
#include "platform/anim/Animator.h"
#include "platform/core/EngineLog.h"
#include "platform/core/GameObject.h"
#include "platform/kits/TankGun.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace game {

namespace {

constexpr int kJoystickLessonLevel = 1;
// The fire cue outlasts the enemy's exit in the firing lesson.
constexpr int kCueLessonLevel = 2;
constexpr int kTurretLessonLevel = 3;

} // namespace

EnemyTargetMaterial& targetMaterialOf(tf::GameObject& enemy)
{
    EnemyTargetMaterial* target = enemy.getComponentInParent<EnemyTargetMaterial>().get();
    if (!target) {
        throw std::runtime_error("'" + enemy.name() + "' has no EnemyTargetMaterial");
    }
    return *target;
}

tf::GameObject& detectEnemy::truckOf(tf::GameObject& collider)
{
    tf::GameObject* truck = &collider;
    // Climbs while the parent carries the tag: a tagged wheel under a tagged body under an
    // untagged root gives the body.
    while (truck->parent() && truck->parent()->compareTag("Truck")) {
        truck = truck->parent();
    }
    return *truck;
}

void detectEnemy::onTriggerEnter(tf::Collider& other)
{
    tf::GameObject& o = other.gameObject();
    if (TankProjectile::slotOfTag(o.tag()) != 0) {
        // The first failing step ends the entry: no cue and no focus after it.
        tf::guarded([&] { enemyEntered(o); });
    } else if (o.compareTag("Truck")) {
        truckEntered(o);
    } else if (o.compareTag("oiltank")) {
        bulletcameraeffect::isOiltankFocuesd = true;
    }
}

void detectEnemy::onTriggerStay(tf::Collider& other)
{
    const int slot = TankProjectile::slotOfTag(other.gameObject().tag());
    const Level_Manger* level = Level_Manger::instance.get();
    if (slot == 0 || !level) {
        return;
    }
    // The slot is the index, so entry 0 stays unused. The entry is not cleared on exit, which
    // leaves the last position readable.
    sightings_[std::size_t(slot)] = {other.gameObject().transform().position(), true};
    // One flame for slots 1 and 2: each one's stay puts the other out.
    if (slot == 1) {
        // With both inside, the stay handled last in a step decides which of the two can burn.
        EnemySlotStatics<2>::isE2Flame = false;
    } else if (slot == 2) {
        EnemySlotStatics<1>::isE1Flame = false;
    }
    *enemySlotFields(slot).flame = level->stopFire;
}

bool detectEnemy::lastSeenAt(int slot, tf::Vec3& where) const
{
    // The range test comes first, as it guards the array index; on false, where is left untouched.
    if (slot < 1 || slot > kEnemySlotCount || !sightings_[std::size_t(slot)].seen) {
        return false;
    }
    where = sightings_[std::size_t(slot)].at;
    return true;
}

void detectEnemy::onTriggerExit(tf::Collider& other)
{
    tf::GameObject& o = other.gameObject();
    if (TankProjectile::slotOfTag(o.tag()) != 0) {
        // If the restore throws, the cue and the focus flag stay as they were.
        tf::guarded([&] { enemyLeft(o); });
    } else if (o.compareTag("Truck")) {
        truckLeft();
    } else if (o.compareTag("oiltank")) {
        oiltankLeft();
    }
}

void detectEnemy::enemyEntered(tf::GameObject& enemy)
{
    const EnemyTargetMaterial& target = targetMaterialOf(enemy);
    target.paint(redTankMat);
    target.showMarker(true);
    if (!tf::TankGun::Fir) {
        cue().play(kFireCue);
    }
    const int level = GameState::openedLevel();
    if (level == kJoystickLessonLevel || level == kTurretLessonLevel) {
        stopForLesson(level);
    }
    bulletcameraeffect::isEnemyFocused = true;
}

void detectEnemy::enemyLeft(tf::GameObject& enemy)
{
    const EnemyTargetMaterial& target = targetMaterialOf(enemy);
    tankBaseMat = target.tankmat;
    target.paint(tankBaseMat);
    target.showMarker(false);
    // In level 2 the cue runs on until something else rebinds it, such as a truck leaving.
    if (GameState::openedLevel() != kCueLessonLevel) {
        cue().rebind();
    }
    bulletcameraeffect::isEnemyFocused = false;
}

void detectEnemy::truckEntered(tf::GameObject& truck)
{
    bulletcameraeffect::isTruckFocused = true;
    if (Demo* director = Demo::instance.get()) {
        director->focusedTruck = truckOf(truck);
    }
}

void detectEnemy::truckLeft()
{
    cue().rebind();
    bulletcameraeffect::isTruckFocused = false;
    if (Demo* director = Demo::instance.get()) {
        director->focusedTruck = {};
    }
}

void detectEnemy::oiltankLeft()
{
    cue().rebind();
    bulletcameraeffect::isOiltankFocuesd = false;
}

void detectEnemy::stopForLesson(int level)
{
    // Without a director there is no lesson: the controls stay on and the tank keeps its speed.
    Demo* director = Demo::instance.get();
    if (!director) {
        return;
    }
    // The caller lets in levels 1 and 3 alone, so the other branch is level 3.
    if (level == kJoystickLessonLevel) {
        director->disableJoystick();
    } else {
        director->disableTurrent();
    }
    controller->setVelocity(tf::Vec3(0));
}

tf::Animator& detectEnemy::cue()
{
    if (!fireBtn) {
        // The director's reference finds the button while a lesson keeps it hidden.
        const Demo* director = Demo::instance.get();
        // Kept in fireBtn, so the search is not repeated while the reference holds.
        fireBtn = director && director->fireBtn ? director->fireBtn
                                                : tf::GameObject::find("Firebtn");
    }
    // Returns the existing animator when it has the cue state, so calling this before every play
    // or rebind adds nothing twice.
    return addFireCue(*fireBtn);
}

} // namespace game
