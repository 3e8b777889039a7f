// The menu controller's start, settings, rating and quit panels, outside links and focus.
#include "game/frontend/MainManager.h"

#include <string>

#include "game/audio/soundManager.h"
#include "game/frontend/MenuTweens.h"
#include "game/state/GameState.h"
#include "game/state/StateKeys.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/EngineLog.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

// Serves twice: it is written for both volumes on a first start, and it replaces a stored volume
// that is out of range.
constexpr float kUnsetVolume = 0.5f;
const tf::Color kStarOn{0, 1, 0, 1};
const tf::Color kStarOff{1, 1, 1, 1};

bool reachable()
{
    return tf::Application::internetReachability() != tf::Application::Reachability::NotReachable;
}

// A volume setting as the menu uses it: one outside 0..1 reads as the first-start value.
float storedVolume(std::string_view key)
{
    return GameState::floatIn(key, 0, 1, kUnsetVolume);
}

} // namespace

void MainManager::awake()
{
    // claimReward of the daily gift reaches the coin text through this reference, so it has to be
    // set before a gift can be claimed.
    instance = tf::Ref<MainManager>(this);
}

// First of two stages: it fills in what the menu shows at once and leaves the settings, the first
// tank and the locks to startSubMethod, 0.2 seconds later.
void MainManager::start()
{
    tf::guarded([&] {
        // The time scale is global and a loss of focus sets it to 0, so the menu puts it back
        // before it starts its tween and the delayed call.
        tf::Time::setTimeScale(1);
        currentCoins = GameState::coins();
        coinsTxt->text = std::to_string(currentCoins);
        // The sound manager's instance must exist by now; playButtnClickSound plays through this
        // reference from the second stage on.
        btnClickSound = soundManager::instance->SFXSoundVolumeAudio;
        totalLevels = 70;
        restartTween(mainAnimated);
        sync.reset();
        rateBtnStatus();
        invoke(&MainManager::startSubMethod, secondStageDelay);
    });
}

void MainManager::startSubMethod()
{
    tf::guarded([&] {
        tf::AudioListener::setPaused(false);
        initializeSetting();
        // On a first start the first tank is both chosen and owned. The choice is stored as an
        // index from 0, the ownership as a number from 1, so 0 and 1 mean the same tank here.
        if (!GameState::hasTank()) {
            GameState::setTank(0);
            GameState::setTankOwned(1);
        }
        unlockLevels();
    });
    promote(PromotionSpot::Main);
}

void MainManager::promote(PromotionSpot spot)
{
    // The hook is optional, so the panels can report their spot without checking for it
    // themselves.
    if (onPromotionSpot) {
        tf::guarded([&] { onPromotionSpot(spot); });
    }
}

void MainManager::playButtnClickSound()
{
    tf::guarded([&] { btnClickSound->play(); });
}

void MainManager::onApplicationFocus(bool focused)
{
    tf::AudioListener::setPaused(!focused);
    tf::Time::setTimeScale(focused ? 1.0f : 0.0f);
}

void MainManager::initializeSetting()
{
    playButtnClickSound();
    tf::guarded([&] {
        // The effects key stands for both settings: when it is missing, both volumes are written
        // together.
        if (!GameState::hasSfx()) {
            GameState::setSound(kUnsetVolume);
            GameState::setSfx(kUnsetVolume);
        }
        setSetting();
    });
}

// The one way from the stored volumes to the screen and the sound manager. soundOn and sfxOn first
// store the slider's value and then call this, so a slider at 0.3 ends as a fill of 0.3 and a
// volume of 0.3.
void MainManager::setSetting()
{
    tf::guarded([&] {
        const float music = storedVolume(keys::sound);
        const float effects = storedVolume(keys::sfx);
        soundFillImg->setFillAmount(music);
        sfxFillImg->setFillAmount(effects);
        soundManager& sound = *soundManager::instance;
        // The field is set first because the call after it takes no argument; the same holds for
        // the music below.
        sound.SFXSoundVolume = effects;
        sound.setSFXSoundVolume();
        sound.BGSoundVolume = music;
        sound.setBGSoundVolume();
        sound.playBGAudio(true, false);
    });
}

void MainManager::openSettingPanel()
{
    playButtnClickSound();
    tf::guarded([&] {
        // The handles start where the stored settings are, as the fills show them.
        soundSlider->setValueWithoutNotify(storedVolume(keys::sound));
        sfxSlider->setValueWithoutNotify(storedVolume(keys::sfx));
        setShown(settingPanel, true);
        setShown(mainPanel, false);
    });
    promote(PromotionSpot::Settings);
}

// Has nothing to save, as soundOn and sfxOn have already stored their values.
void MainManager::closeSetting()
{
    playButtnClickSound();
    tf::guarded([&] {
        setShown(settingPanel, false);
        setShown(mainPanel, true);
    });
    promote(PromotionSpot::Main);
}

void MainManager::soundOn()
{
    playButtnClickSound();
    tf::guarded([&] {
        GameState::setSound(soundSlider->value());
        setSetting();
    });
}

void MainManager::sfxOn()
{
    playButtnClickSound();
    tf::guarded([&] {
        GameState::setSfx(sfxSlider->value());
        setSetting();
    });
}

void MainManager::enableRatePanel()
{
    playButtnClickSound();
    tf::guarded([&] {
        setShown(ratePanel, true);
        // Clears the stars of an earlier opening and hides both answer buttons until a star is
        // touched.
        setStarsUI(0);
    });
    promote(PromotionSpot::Rate);
}

void MainManager::starClicked(int index)
{
    playButtnClickSound();
    setStarsUI(index);
}

// Takes the number of stars given, not a position in the list. With 3, stars 0 to 2 light up and
// the thank-you button shows; 4 or more shows the store button instead, and 0 shows neither.
void MainManager::setStarsUI(int index)
{
    tf::guarded([&] {
        for (std::size_t i = 0; i < stars.size(); ++i) {
            stars[i]->color = int(i) < index ? kStarOn : kStarOff;
        }
        if (index == 0) {
            setShown(thankuBtn, false);
            setShown(rateBtn, false);
            return;
        }
        setShown(thankuBtn, index < 4);
        setShown(rateBtn, index >= 4);
    });
}

void MainManager::thankuClicked()
{
    playButtnClickSound();
    tf::guarded([&] {
        // Stored before rateBtnStatus runs, since that reads the stored mark to switch the menu's
        // rate button off.
        GameState::setRated();
        setShown(ratePanel, false);
        rateBtnStatus();
    });
}

void MainManager::rateClicked()
{
    playButtnClickSound();
    tf::guarded([&] {
        // Without a connection the panel just closes and no rating is stored, so the rate button
        // stays usable for another try.
        if (reachable()) {
            tf::Application::openURL(storePage);
            GameState::setRated();
            rateBtnStatus();
        }
        setShown(ratePanel, false);
    });
}

void MainManager::closeRatePanel()
{
    playButtnClickSound();
    tf::guarded([&] { setShown(ratePanel, false); });
    promote(PromotionSpot::Main);
}

void MainManager::rateBtnStatus()
{
    tf::guarded(
        [&] { rateEnabled->getComponent<tf::Button>()->setInteractable(!GameState::rated()); });
}

void MainManager::openQuitPanel()
{
    playButtnClickSound();
    tf::guarded([&] {
        setShown(quitPanel, true);
        setShown(mainPanel, false);
        setShown(quitDummyPanel, true);
        // The tweens are restarted at each opening, so the panel's entrance plays again and not
        // just the first time.
        for (const tf::Ref<tf::GameObject>& o : quitAnimated) {
            restartTween(o);
        }
    });
    promote(PromotionSpot::Quit);
}

void MainManager::closeQuitPanel()
{
    playButtnClickSound();
    tf::guarded([&] {
        setShown(quitPanel, false);
        setShown(mainPanel, true);
    });
    promote(PromotionSpot::Main);
}

void MainManager::quitGame()
{
    playButtnClickSound();
    tf::Application::quit();
}

void MainManager::moreGamesLink()
{
    playButtnClickSound();
    // With no connection the touch only makes its click sound.
    if (reachable()) {
        tf::Application::openURL(developerPage);
    }
}

void MainManager::privacyPolicy()
{
    playButtnClickSound();
    if (reachable()) {
        tf::Application::openURL(privacyPolicyPage);
    }
}

} // namespace game
