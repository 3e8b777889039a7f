// The controller's pause, focus handling, and the entry points of the completion, fail,
// consumable, camera-view and arcade-wave flows that other components already call.
#include "game/level/Level_Manger.h"

#include "platform/anim/Tween.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/EngineLog.h"
#include "platform/core/Time.h"

namespace game {

void Level_Manger::onApplicationFocus(bool hasFocus)
{
    tf::AudioListener::setPaused(!hasFocus);
    tf::Time::setTimeScale(hasFocus ? 1.0f : 0.0f);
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
        adsPanel->setActive(true);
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
        adsPanel->setActive(false);
    });
}

// Not built yet: the level exits, the turret reset, the camera views, the fail and consumable
// flows and the arcade waves. Callers reach these entry points already; until their flows exist
// they change nothing.
void Level_Manger::Restart() {}
void Level_Manger::Next() {}
void Level_Manger::Home() {}
void Level_Manger::resetturrent() {}
void Level_Manger::Zoom() {}
void Level_Manger::changeCameraView() {}
void Level_Manger::hideeverything(float /*wait*/) {}
void Level_Manger::callFail() {}
void Level_Manger::showFailPanel() {}
void Level_Manger::showRespawnPanel() {}
void Level_Manger::hideRespawnPanel() {}
void Level_Manger::closeRespawnPanel() {}
void Level_Manger::callAdsMAnagerReward() {}
void Level_Manger::reward() {}
void Level_Manger::flameThroughClicked() {}
void Level_Manger::flameThroughReleased() {}
void Level_Manger::decrementFire() {}
void Level_Manger::fireAnim() {}
void Level_Manger::turnoffAnim() {}
void Level_Manger::showFireRefillPanel() {}
void Level_Manger::showAD() {}
void Level_Manger::callAdsMAnagerRewardfire() {}
void Level_Manger::rewardflamethrower() {}
void Level_Manger::showRefillfirepanel() {}
void Level_Manger::hideFireRefillPanel() {}
void Level_Manger::buyFirethrower() {}
void Level_Manger::closecoinswarning() {}
void Level_Manger::rewardHealth() {}
void Level_Manger::rewardinghealth() {}
void Level_Manger::givingHealthReward() {}
void Level_Manger::gethealthviacoins() {}
void Level_Manger::closeGetHealthPanel() {}
void Level_Manger::notenoughcoinsHealth() {}
void Level_Manger::waveNext() {}
void Level_Manger::timer() {}
void Level_Manger::countDown() {}

} // namespace game
