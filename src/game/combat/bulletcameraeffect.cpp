#include "game/combat/bulletcameraeffect.h"

#include <array>
#include <initializer_list>
#include <string>

#include "game/state/GameState.h"
#include "game/tutorial/Demo.h"
#include "platform/core/EngineLog.h"
#include "platform/core/GameObject.h"
#include "platform/kits/MapIcon.h"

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
    return kCounts[static_cast<std::size_t>((level - 51) % 10)];
}

void bulletcameraeffect::start()
{
    currentLevel = GameState::openedLevel();
    Fbtn = tf::GameObject::find("Firebtn");
    OnBCamera = false;
    isEnemyFocused = false;
    isTruckFocused = false;
    isOiltankFocuesd = false;
    // An enemy or icon missing from the level ends the collection there, silently.
    tf::guarded([&] {
        if (currentLevel == 6) {
            const Demo* director = Demo::instance.get();
            if (director) {
                Eicon.push_back(director->truck1->getComponent<tf::MapIcon>());
            }
            return;
        }
        appendEnemyIcons(startIconCount(currentLevel));
        hideAllButFirst();
    });
}

void bulletcameraeffect::setMap()
{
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
        tf::Ref<tf::GameObject> enemy = tf::GameObject::find("E" + std::to_string(n));
        tf::Ref<tf::MapIcon> icon = tf::MapIcon::findOn(*enemy);
        if (!icon) {
            throw tf::MissingReference("no map icon on E" + std::to_string(n));
        }
        Eicon.push_back(icon);
    }
}

void bulletcameraeffect::hideAllButFirst()
{
    for (std::size_t i = 1; i < Eicon.size(); ++i) {
        Eicon[i]->hide();
    }
}

} // namespace game
