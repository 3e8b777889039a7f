// The controller's flamethrower (press, drain, release, end of a charge, shot pulse) and the
// refills of flamethrower charges and arcade health, by coins or by an ad.
#include <algorithm>
#include <cstddef>
#include <string>

#include "game/enemies/EbulletExplusion.h"
#include "game/enemies/EnemySlotStatics.h"
#include "game/level/Level_Manger.h"
#include "game/services/Ads_Manager.h"
#include "game/services/AnalyticsManager.h"
#include "game/state/GameState.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Tween.h"
#include "platform/core/EngineLog.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

constexpr int kFlameLessonLevel = 3;
constexpr int kChargePrice = 1000;
constexpr int kHealthPrice = 1000;
constexpr float kRefillHealth = 150;
// Fuel burnt per drain step, as a fraction of the last frame's duration.
constexpr float kDrainPerFrameSecond = 0.2f;
constexpr float kDrainStep = 0.1f;
// A charge is spent when less than this is left: what single-precision subtraction leaves
// over after a charge's steps, far below one step's burn at any frame length.
constexpr float kEmptyFill = 1e-5f;
constexpr float kShotPulse = 1.5f;
constexpr float kAdFetchDelay = 1.0f;
constexpr float kFlameWarning = 1.2f;
constexpr float kHealthWarning = 1.5f;

tf::GameObject& levelObject(const Level_Manger& m, int level)
{
    return *m.levels.at(std::size_t(level - 1));
}

bool adsOnline()
{
    Ads_Manager* ads = Ads_Manager::Instance.get();
    return ads && ads->IsInternetConnection();
}

void setFlameButtonInteractable(const Level_Manger& m, bool interactable)
{
    m.firebtn->getComponent<tf::Button>()->setInteractable(interactable);
}

// A charge is back: the refill button goes, and the flame button takes presses again (a
// non-interactable button receives none, so it could not make itself interactable).
void chargeRestored(Level_Manger& m)
{
    m.firecounttxt->text = std::to_string(GameState::firethrower());
    m.fire_Fill->setFillAmount(1);
    m.firebtnRefill->setActive(false);
    setFlameButtonInteractable(m, true);
}

void showRefillButton(const Level_Manger& m)
{
    m.firebtnRefill->setActive(true);
    m.adtxt->setActive(adsOnline());
}

void setFlameParticles(const Level_Manger& m, bool on)
{
    tf::GameObject& flame = *m.flameParticles.at(std::size_t(m.currentPlayer));
    if (on == flame.activeSelf()) {
        return;
    }
    flame.setActive(on);
    if (tf::Ref<tf::ParticleSystem> effect = flame.getComponent<tf::ParticleSystem>()) {
        if (on) {
            effect->play();
        } else {
            effect->stop();
        }
    }
}

void clearFlameFlags()
{
    for (int slot = 1; slot <= kEnemySlotCount; ++slot) {
        *enemySlotFields(slot).flame = false;
    }
}

void setPlayerHealthFull(const Level_Manger& m)
{
    EbulletExplusion::PHealth = kRefillHealth;
    m.phealthsliderArcadeMode->setValue(kRefillHealth);
}

// The drain: real-time steps, each burning a fraction of the last frame's duration, so the
// charge lasts longer at a higher frame rate and nothing burns while the game is paused.
tf::Sequence Fire_value_decrease(Level_Manger& m)
{
    for (;;) {
        bool burning = false;
        bool ok = false;
        tf::guarded([&] {
            const float fill = m.fire_Fill->fillAmount();
            burning = fill > kEmptyFill;
            if (burning) {
                setFlameParticles(m, true);
                m.fire_Fill->setFillAmount(fill - kDrainPerFrameSecond * tf::Time::deltaTime());
            } else {
                setFlameParticles(m, false);
                clearFlameFlags();
                m.decrementFire();
            }
            ok = true;
        });
        if (!ok || !burning) {
            co_return;
        }
        co_await tf::realSeconds(kDrainStep);
    }
}

} // namespace

void Level_Manger::flameThroughClicked()
{
    tf::guarded([&] {
        // The store decides, in the lesson level too.
        if (GameState::firethrower() <= 0) {
            setFlameButtonInteractable(*this, false);
            showRefillButton(*this);
            return;
        }
        stopFire = true;
        stopSequence(flameRoutine);
        flameRoutine = startSequence(Fire_value_decrease(*this));
        setFlameButtonInteractable(*this, true);
    });
}

void Level_Manger::flameThroughReleased()
{
    stopFire = false;
    stopSequence(flameRoutine);
    flameRoutine = {};
    tf::guarded([&] { setFlameParticles(*this, false); });
}

void Level_Manger::decrementFire()
{
    // The flame is out even if the button is still held: enemies in view must not keep burning
    // on a spent (or the last) charge until the release.
    stopFire = false;
    stopSequence(flameRoutine);
    flameRoutine = {};
    tf::guarded([&] {
        if (openedLevel == kFlameLessonLevel) {
            firevalue -= 1;
        } else {
            GameState::setFirethrower(std::max(0, GameState::firethrower() - 1));
            firevalue = GameState::firethrower();
        }
        firecounttxt->text = std::to_string(firevalue);
        if (firevalue <= 0) {
            showRefillButton(*this);
        } else {
            fire_Fill->setFillAmount(1);
        }
    });
}

void Level_Manger::fireAnim()
{
    tf::guarded([&] {
        firefillbtn->getComponent<tf::Animator>()->setEnabled(true);
        invoke(&Level_Manger::turnoffAnim, kShotPulse);
    });
}

void Level_Manger::turnoffAnim()
{
    tf::guarded([&] { firefillbtn->getComponent<tf::Animator>()->setEnabled(false); });
}

void Level_Manger::showFireRefillPanel()
{
    tf::guarded([&] {
        if (!adsOnline()) {
            showRefillfirepanel();
            return;
        }
        if (AnalyticsManager::analytics) {
            AnalyticsManager::analytics->fireADAnalytics();
        }
        Adtxtfire->setActive(true);
        invoke(&Level_Manger::showAD, kAdFetchDelay);
    });
}

void Level_Manger::showAD()
{
    tf::guarded([&] {
        Adtxtfire->setActive(false);
        callAdsMAnagerRewardfire();
        adtxt->setActive(false);
    });
}

void Level_Manger::callAdsMAnagerRewardfire()
{
    tf::guarded([&] {
        Ads_Manager* ads = Ads_Manager::Instance.get();
        if (!ads) {
            return;
        }
        isHealthReward = false;
        isflameThrowerReward = true;
        ads->ShowInterstitial();
        firebtnRefill->setActive(false);
        waitForAdAnswer();
    });
}

void Level_Manger::rewardflamethrower()
{
    adAnswered();
    tf::guarded([&] {
        GameState::setFirethrower(GameState::firethrower() + 1);
        chargeRestored(*this);
    });
}

void Level_Manger::showRefillfirepanel()
{
    tf::guarded([&] {
        fireRefillPanel->setActive(true);
        levelObject(*this, GameState::openedLevel()).setActive(false);
        setMapObjectActive(false);
    });
}

void Level_Manger::hideFireRefillPanel()
{
    tf::guarded([&] {
        fireRefillPanel->setActive(false);
        levelObject(*this, GameState::openedLevel()).setActive(true);
        setMapObjectActive(true);
    });
}

void Level_Manger::buyFirethrower()
{
    tf::guarded([&] {
        if (GameState::coins() < kChargePrice) {
            // A second press while the notice shows does not extend it.
            if (!coinsWarningFlame->activeSelf()) {
                coinsWarningFlame->setActive(true);
                invoke(&Level_Manger::closecoinswarning, kFlameWarning);
            }
            return;
        }
        // The coins and the charge they buy land together or not at all.
        GameState::atomically([] {
            GameState::addCoins(-kChargePrice);
            GameState::setFirethrower(GameState::firethrower() + 1);
        });
        chargeRestored(*this);
        fireRefillPanel->setActive(false);
        levelObject(*this, openedLevel).setActive(true);
    });
}

void Level_Manger::closecoinswarning()
{
    tf::guarded([&] { coinsWarningFlame->setActive(false); });
}

void Level_Manger::rewardHealth()
{
    tf::guarded([&] {
        if (adsOnline()) {
            Adtxtfire->setActive(true);
            invoke(&Level_Manger::rewardinghealth, kAdFetchDelay);
            return;
        }
        levelObject(*this, openedLevel).setActive(false);
        gethealthPanel->setActive(true);
        setMapObjectActive(false);
    });
}

void Level_Manger::rewardinghealth()
{
    tf::guarded([&] {
        Adtxtfire->setActive(false);
        levelObject(*this, openedLevel).setActive(false);
        Ads_Manager* ads = Ads_Manager::Instance.get();
        if (!ads) {
            return;
        }
        isHealthReward = true;
        isflameThrowerReward = false;
        ads->ShowInterstitial();
        waitForAdAnswer();
    });
}

void Level_Manger::givingHealthReward()
{
    adAnswered();
    tf::guarded([&] {
        setPlayerHealthFull(*this);
        AdHealth->setActive(false);
        if (tf::Ref<tf::Tween> tween = slider2->getComponentInChildren<tf::Tween>(true)) {
            tween->restart();
        }
        levelObject(*this, openedLevel).setActive(true);
    });
}

void Level_Manger::gethealthviacoins()
{
    tf::guarded([&] {
        if (GameState::coins() < kHealthPrice) {
            notenoughtHealth->setActive(true);
            invoke(&Level_Manger::notenoughcoinsHealth, kHealthWarning);
            return;
        }
        GameState::addCoins(-kHealthPrice);
        setPlayerHealthFull(*this);
        gethealthPanel->setActive(false);
        setMapObjectActive(true);
        AdHealth->setActive(false);
        levelObject(*this, openedLevel).setActive(true);
    });
}

void Level_Manger::closeGetHealthPanel()
{
    tf::guarded([&] {
        gethealthPanel->setActive(false);
        setMapObjectActive(true);
        levelObject(*this, openedLevel).setActive(true);
    });
}

void Level_Manger::notenoughcoinsHealth()
{
    tf::guarded([&] { notenoughtHealth->setActive(false); });
}

} // namespace game
