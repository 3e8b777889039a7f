/*
 * Turns a shot in flight into at most one bullet-camera request and keeps the ordered list of
 * enemy map icons. The list is filled at the start of a level and refilled by setMap() for a new
 * wave, both through the same lookup by enemy name. Each frame the decision reads flags raised
 * elsewhere: a shot in flight, a slot's low health, and what is in view. Granting a request clears
 * the shot flag, so the decision rests until that flag is set again. The trigger volume is a
 * second route, which sets or withdraws the request directly and leaves the shot flag alone.
 */
#include "game/combat/bulletcameraeffect.h"

#include <array>
#include <initializer_list>
#include <string>

#include "game/combat/Level_Completed.h"
#include "game/combat/TankGunFire.h"
#include "game/enemies/EnemySlotStatics.h"
#include "game/level/Level_Manger.h"
#include "game/state/GameState.h"
#include "game/tutorial/Demo.h"
#include "platform/anim/Animator.h"
#include "platform/core/EngineLog.h"
#include "platform/core/GameObject.h"
#include "platform/kits/MapIcon.h"
#include "platform/kits/TankGun.h"
#include "platform/physics/Collider.h"

namespace game {

namespace {

bool inRange(int level, int first, int last)
{
    return level >= first && level <= last;
}

bool isOneOf(int level, std::initializer_list<int> levels)
{
    for (int l : levels) {
        if (l == level) {
            return true;
        }
    }
    return false;
}

} // namespace

void bulletcameraeffect::awake()
{
    A = true;
    B = true;
    C = true;
    instance = tf::Ref<bulletcameraeffect>(this);
}

// Levels in no list give 0. Level 6 is one of them, and start() gives it the truck's icon instead;
// levels above 51 get their count from waveIconCount().
int bulletcameraeffect::startIconCount(int level)
{
    if (isOneOf(level, {1, 3, 5, 12, 21, 24, 26, 28})) {
        return 1;
    }
    if (isOneOf(level, {2, 4, 7, 9, 11, 13, 22, 25, 29, 34, 43, 49}) || inRange(level, 15, 20)) {
        return 2;
    }
    if (isOneOf(level, {23, 27, 50}) || inRange(level, 30, 33) || inRange(level, 35, 42) ||
        inRange(level, 44, 48)) {
        return 3;
    }
    return level == 51 ? 7 : 0;
}

int bulletcameraeffect::waveIconCount(int level)
{
    static constexpr std::array<int, 10> kCounts{7, 7, 1, 5, 4, 7, 2, 5, 3, 10};
    if (!inRange(level, 51, 70)) {
        return 0;
    }
    // The counts repeat every ten waves: levels 51 and 61 both read index 0 and give 7, while
    // level 64 reads index 3 and gives 5.
    return kCounts[static_cast<std::size_t>((level - 51) % 10)];
}

void bulletcameraeffect::start()
{
    currentLevel = GameState::openedLevel();
    Fbtn = tf::GameObject::find("Firebtn");
    // These flags are static and can still hold values from an earlier scene, so they are cleared
    // before the first decision.
    OnBCamera = false;
    isEnemyFocused = false;
    isTruckFocused = false;
    isOiltankFocuesd = false;
    // An enemy or icon missing from the level ends the collection there, silently, and the
    // fire button keeps its pose.
    tf::guarded([&] {
        if (currentLevel == 6) {
            Eicon.push_back(Demo::instance->truck1->getComponent<tf::MapIcon>());
        } else {
            // A scene opened at a later wave collects that wave's icons, as the step into it
            // would: without them its enemies could not leave the map, nor be destroyed.
            appendEnemyIcons(currentLevel > 51 ? waveIconCount(currentLevel)
                                               : startIconCount(currentLevel));
            // Reached only when every icon was found; if the collection throws, the icons gathered
            // so far are not hidden.
            hideAllButFirst();
        }
        if (const Demo* director = Demo::instance.get();
            director && director->fireBtn && director->fireBtn->activeInHierarchy()) {
            director->fireBtn->getComponent<tf::Animator>()->rebind();
        }
    });
}

void bulletcameraeffect::setMap()
{
    // The level must be read again before the icons are collected, because both the count and the
    // search for inactive enemies depend on it. Clearing the list puts slot 1 back at index 0.
    currentLevel = GameState::openedLevel();
    Eicon.clear();
    tf::guarded([&] {
        appendEnemyIcons(waveIconCount(currentLevel));
        hideAllButFirst();
    });
}

void bulletcameraeffect::appendEnemyIcons(int count)
{
    for (int n = 1; n <= count; ++n) {
        const std::string name = "E" + std::to_string(n);
        tf::Ref<tf::MapIcon> icon = tf::MapIcon::findOn(enemyNamed(name));
        if (!icon) {
            throw tf::MissingReference("no map icon on E" + std::to_string(n));
        }
        Eicon.push_back(icon);
    }
}

tf::GameObject& bulletcameraeffect::enemyNamed(const std::string& name) const
{
    if (tf::GameObject* active = tf::GameObject::find(name).get()) {
        return *active;
    }
    // Levels count from 1 and the list from 0, so level 52 is at index 51. A level outside the
    // list makes at() throw, which ends the collection in the callers' guard.
    const tf::GameObject& level = *Level_Manger::instance->levels.at(std::size_t(currentLevel - 1));
    tf::GameObject* found = nullptr;
    level.forEachInTree(true, [&](const tf::GameObject& o) {
        // The walk does not stop at a match, so the test on found keeps the first object of that
        // name.
        if (!found && o.name() == name) {
            found = const_cast<tf::GameObject*>(&o);
        }
    });
    if (!found) {
        throw tf::MissingReference("no " + name + " in level " + std::to_string(currentLevel));
    }
    return *found;
}

void bulletcameraeffect::hideAllButFirst()
{
    for (std::size_t i = 1; i < Eicon.size(); ++i) {
        Eicon[i]->hide();
    }
}

bool& bulletcameraeffect::permitOf(int slot)
{
    // Slots 3 to 10 share one permit: once slot 3 has used it, slot 7 gets no bullet camera from
    // update().
    return slot == 1 ? A : slot == 2 ? B : C;
}

void bulletcameraeffect::request()
{
    OnBCamera = true;
    // Clearing the shot flag is what limits a shot to one request. The stick is reset last and
    // under guard, so a failure there leaves the request standing.
    tf::TankGun::Fir = false;
    tf::guarded([] { resetStickToRest(nullptr); });
}

void bulletcameraeffect::update()
{
    // Each test needs a shot in flight, and each request takes it: one request per shot.
    if (!tf::TankGun::Fir) {
        return;
    }
    for (int slot = 1; slot <= kEnemySlotCount; ++slot) {
        bool& low = *enemySlotFields(slot).healthLow;
        bool& permit = permitOf(slot);
        // The focus flag is not tied to a slot, so the lowest slot with low health and an unused
        // permit wins. With slots 2 and 5 both low and B already spent, slot 2 is passed over with
        // its flag still set, and slot 5 takes C.
        if (low && permit && isEnemyFocused) {
            low = false;
            permit = false;
            request();
            return;
        }
    }
    if (isTruckFocused || isOiltankFocuesd) {
        request();
    }
}

void bulletcameraeffect::cueFireButton(const char* state, bool missionInView)
{
    // The cue and the message are each optional: neither holds back the request.
    tf::guarded([&] { Fbtn->getComponent<tf::Animator>()->play(state); });
    tf::guarded([&] { destroytext->setActive(missionInView); });
    OnBCamera = missionInView;
}

void bulletcameraeffect::onTriggerEnter(tf::Collider& other)
{
    if (Level_Completed::GO && other.gameObject().compareTag("Mission")) {
        cueFireButton(kMissionCue, true);
    }
}

void bulletcameraeffect::onTriggerExit(tf::Collider& other)
{
    if (Level_Completed::GO && other.gameObject().compareTag("Mission")) {
        cueFireButton(kIdle, false);
    }
}

} // namespace game
