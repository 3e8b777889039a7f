// The controller's fail flow and the arcade respawn window.
#include <cstddef>

#include "game/audio/soundManager.h"
#include "game/enemies/EbulletExplusion.h"
#include "game/enemies/EnemySlotStatics.h"
#include "game/level/Level_Manger.h"
#include "game/services/Ads_Manager.h"
#include "game/state/GameState.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Tween.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/EngineLog.h"

namespace game {

namespace {

constexpr float kFailPanelDelay = 1.2f;
constexpr float kRespawnWindow = 5.0f;

// Level numbers start at 1 and the list at 0, so level 51 is levels[50]. A level of 0 wraps to a
// huge index, which at() rejects with an exception instead of reading outside the list.
tf::GameObject& levelObject(const Level_Manger& m, int level)
{
    return *m.levels.at(std::size_t(level - 1));
}

// The window's animation: its clip where the object has one, else its prepared tween.
void playWindowAnimation(tf::GameObject& o)
{
    if (tf::Ref<tf::Animation> clip = o.getComponent<tf::Animation>()) {
        clip->play();
    } else if (tf::Ref<tf::Tween> tween = o.getComponent<tf::Tween>()) {
        tween->restart();
    }
}

} // namespace

void Level_Manger::callFail()
{
    // The first outcome stands: once the level is failed or completed, a later call cannot replay
    // the sound or start the panel timer again.
    if (isFailed || levelCompleted) {
        return;
    }
    tf::guarded([&] {
        if (soundManager::instance) {
            soundManager::instance->playerDestroyed->play();
        }
        levelFailed = true;
        isFailed = true;
        defeatPanel->setActive(true);
        flameThroughReleased();
        invoke(&Level_Manger::showFailPanel, kFailPanelDelay);
    });
}

void Level_Manger::showFailPanel()
{
    tf::guarded([&] {
        hideonPause();
        levelObject(*this, openedLevel).setActive(false);
        PlayerTank->setActive(false);
        AllPanels.at(0)->setActive(false);
        AllPanels.at(3)->setActive(true);
        mainCamParent->setActive(false);
        defeatPanel->setActive(false);
        // A refused respawn video leaves its window open; the fail panel replaces it.
        respwanPanel->setActive(false);
        soundManager& sound = *soundManager::instance;
        sound.playBGAudio(false, false);
        sound.fail->play();
        showPromotion(true);
        triggerAnalytics(2);
    });
}

void Level_Manger::showRespawnPanel()
{
    tf::guarded([&] {
        if (AllPanels.at(3)->activeSelf()) {
            return;
        }
        // If nobody answers within five seconds, hideRespawnPanel() closes the window and fails
        // the level. Closing it by hand or starting the video cancels this timer.
        invoke(&Level_Manger::hideRespawnPanel, kRespawnWindow);
        respwanPanel->setActive(true);
        playWindowAnimation(*respawnAnim);
        flameThroughReleased();
        // The wave's enemies leave the field while the window is open.
        levelObject(*this, GameState::openedLevel()).setActive(false);
        // Slots are numbered from 1, so the loop includes kEnemySlotCount itself.
        for (int slot = 1; slot <= kEnemySlotCount; ++slot) {
            *enemySlotFields(slot).flame = false;
        }
    });
}

void Level_Manger::hideRespawnPanel()
{
    tf::guarded([&] {
        respwanPanel->setActive(false);
        // With isNotFail set, the window can time out without losing the level;
        // closeRespawnPanel() does not consult it.
        if (!isNotFail) {
            callFail();
        }
    });
}

void Level_Manger::closeRespawnPanel()
{
    tf::guarded([&] {
        respwanPanel->setActive(false);
        // Closing by hand fails the level at once, so the timer must not fire later for a window
        // that is gone.
        cancelInvoke(&Level_Manger::hideRespawnPanel);
        callFail();
    });
}

void Level_Manger::callAdsMAnagerReward()
{
    Ads_Manager* ads = Ads_Manager::Instance.get();
    if (!ads) {
        return;
    }
    // The countdown stops before the video is requested, or it could run out during the video and
    // fail the level. Without an ads manager the method has already returned, and the countdown
    // runs on to its end.
    cancelInvoke(&Level_Manger::hideRespawnPanel);
    isRespawnReward = true;
    ads->ShowRewardedVideoAd();
}

void Level_Manger::reward()
{
    tf::guarded([&] {
        respwanPanel->setActive(false);
        EbulletExplusion::respawnPlayer();
    });
}

} // namespace game
