// The controller's pause and resume, focus handling, the three ways out of a level and the
// turret reset.
#include <cmath>
#include <cstddef>
#include <memory>

#include "game/data/LevelData.h"
#include "game/level/LevelResetSet.h"
#include "game/level/Level_Manger.h"
#include "game/state/GameState.h"
#include "game/tutorial/Demo.h"
#include "platform/anim/Tween.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineLog.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/kits/TankGun.h"

namespace game {

namespace {

constexpr int kMenuSceneIndex = 1;
constexpr int kLevelSceneIndex = 2;
// The last level number; Next there returns to the menu.
constexpr int kTotalLevels = kLevelCount;
// Next in this arcade wave leaves for the menu instead of the next wave.
constexpr int kNextGoesHomeLevel = 60;
constexpr int kArcadeRestartLevel = 51;
constexpr float kNextLevelWait = 3.0f;
constexpr float kMenuActivationDelay = 0.2f;
// Turret reset speed: degrees per physics step length.
constexpr float kResetDegreesPerStep = 100;

bool pausePanelOpen(const Level_Manger& m)
{
    return m.AllPanels.size() > 1 && m.AllPanels[1] && m.AllPanels[1]->activeSelf();
}

// The water's failure panel freezes the level where it is; the fail flow takes the level
// object away before its panel shows.
bool failPanelOverLevel(const Level_Manger& m)
{
    bool over = false;
    tf::guarded([&] {
        over = m.AllPanels.at(3)->activeSelf() &&
               m.levels.at(std::size_t(m.openedLevel - 1))->activeSelf();
    });
    return over;
}

void freeze(bool frozen)
{
    tf::AudioListener::setPaused(frozen);
    tf::Time::setTimeScale(frozen ? 0.0f : 1.0f);
}

tf::Sequence nextLevelLoad()
{
    co_await tf::seconds(kNextLevelWait);
    tf::SceneManager::loadSceneAsync(kLevelSceneIndex);
}

tf::Sequence menuLoad(std::shared_ptr<tf::AsyncOperation> load)
{
    co_await tf::seconds(kMenuActivationDelay);
    load->allowSceneActivation = true;
}

// The menu load: the loading screen, then the menu scene loads held back and is let in 0.2 s
// later.
void loadMenu(Level_Manger& m)
{
    m.AllPanels.at(5)->setActive(true);
    std::shared_ptr<tf::AsyncOperation> load = tf::SceneManager::loadSceneAsync(kMenuSceneIndex);
    load->allowSceneActivation = false;
    m.startSequence(menuLoad(load));
}

// One reset step's yaw from the yaw read (0 <= y < 360), turning the shorter way toward 0. A
// turret pointing straight back (exactly 180) turns the decreasing way, as any yaw just under
// 180 does, so the reset always ends.
float resetStepYaw(float y)
{
    const float step = kResetDegreesPerStep * tf::Time::fixedDeltaTime();
    if (y > 0 && y <= 180) {
        const float next = y - step;
        return next <= 1 ? 0 : next;
    }
    if (y > 180 && y < 360) {
        return y + step;
    }
    return y;
}

// Writes the turret's yaw, and the gun's own aim with it, so the next drag or key turn goes on
// from the reset yaw instead of jumping back.
void setTurretYaw(const Level_Manger& m, tf::GameObject& turret, float y)
{
    if (m.PlayerTank) {
        if (tf::Ref<tf::TankGun> gun = m.PlayerTank->getComponentInChildren<tf::TankGun>(true);
            gun && gun->mainGun.get() == &turret) {
            gun->aim(std::remainder(y - gun->turretYaw(), 360.0f), 0);
        }
    }
    turret.transform().setLocalEulerAngles(tf::Vec3(0, y, 0));
}

tf::Sequence resettingturrent(Level_Manger& m, tf::Ref<tf::GameObject> turret)
{
    for (;;) {
        bool ok = false;
        float y = 0;
        tf::guarded([&] {
            y = resetStepYaw(turret->transform().localEulerAngles().y);
            setTurretYaw(m, *turret, y);
            ok = true;
        });
        if (!ok) {
            co_return;
        }
        co_await tf::seconds(tf::Time::fixedDeltaTime() * 0.001f);
        if (y == 0) {
            break;
        }
    }
    tf::guarded([&] {
        m.turrentAudio->pause();
        setTurretYaw(m, *turret, 0);
    });
}

} // namespace

void Level_Manger::onApplicationFocus(bool hasFocus)
{
    // Back from the background behind the pause panel, the game stays paused until Resume:
    // running on under the panel could lose the level while the screen says paused. Behind the
    // water's failure panel it stays frozen for good.
    if (hasFocus && (pausePanelOpen(*this) || failPanelOverLevel(*this))) {
        freeze(true);
        return;
    }
    freeze(!hasFocus);
}

void Level_Manger::Pause()
{
    tf::guarded([&] {
        playButtnClickSound();
        tf::Time::setTimeScale(0);
        AllPanels.at(1)->setActive(true);
        for (const tf::Ref<tf::GameObject>& part : pauseAnimated) {
            if (tf::Ref<tf::Tween> tween = part->getComponent<tf::Tween>()) {
                tween->restart();
            }
        }
        hideonPause();
        tf::AudioListener::setPaused(true);
        showPromotion(true);
    });
}

void Level_Manger::Resume()
{
    tf::guarded([&] {
        playButtnClickSound();
        tf::Time::setTimeScale(1);
        AllPanels.at(1)->setActive(false);
        showonResume();
        tf::AudioListener::setPaused(false);
        showPromotion(false);
    });
}

void Level_Manger::Restart()
{
    tf::guarded([&] {
        hidePanel->setActive(true);
        showPromotion(false);
        playButtnClickSound();
        tf::Time::setTimeScale(1);
        tf::SceneManager::loadSceneAsync(scene1);
        clearResetSet(LevelExit::Restart);
        // A restarted arcade run begins again at its first wave.
        if (openedLevel > 50) {
            GameState::setOpenedLevel(kArcadeRestartLevel);
        }
    });
}

void Level_Manger::Next()
{
    if (openedLevel == kNextGoesHomeLevel) {
        Home();
        return;
    }
    tf::guarded([&] {
        hidePanel->setActive(true);
        showPromotion(false);
        loadingPanel->setActive(true);
        playButtnClickSound();
        tf::Time::setTimeScale(1);
        clearResetSet(LevelExit::Next);
        if (openedLevel == kTotalLevels) {
            loadMenu(*this);
            return;
        }
        GameState::setOpenedLevel(openedLevel + 1);
        startSequence(nextLevelLoad());
    });
}

void Level_Manger::Home()
{
    tf::guarded([&] {
        hidePanel->setActive(true);
        showPromotion(false);
        playButtnClickSound();
        tf::Time::setTimeScale(1);
        clearResetSet(LevelExit::Home);
        loadMenu(*this);
    });
}

void Level_Manger::resetturrent()
{
    tf::guarded([&] {
        const tf::Ref<tf::GameObject> turret = mainGun.at(std::size_t(currentPlayer));
        if (turret->transform().localEulerAngles().y <= 0) {
            return;
        }
        startSequence(resettingturrent(*this, turret));
        turrentAudio->play();
        if (openedLevel == 3) {
            Demo& director = *Demo::instance;
            director.firstEnemyKilled1();
            director.resetturrentbtn->setActive(false);
            director.resetturrentAnim->setActive(false);
        }
    });
}

} // namespace game
