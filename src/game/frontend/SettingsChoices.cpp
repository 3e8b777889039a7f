/*
 * Keeps the settings rows in step with GameSettings. Each choice or toggle plays the click, hands
 * the new value to GameSettings and calls refresh(), which redraws all rows from the stored
 * values, not from what was pressed. That way a switch such as the battery saver updates the rows
 * that depend on it too. The controls buttons only swap the two panels.
 */
#include "game/frontend/SettingsChoices.h"

#include <cstddef>

#include "game/audio/soundManager.h"
#include "game/settings/GameSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

const tf::Color kChosen = tf::Color::fromHex(0x4f9d4a);
const tf::Color kOther = tf::Color::fromHex(0x5a6068);

void click()
{
    // Without a sound manager the click is skipped and the caller carries on with its change.
    if (soundManager::instance) {
        tf::guarded([] { soundManager::instance->SFXSoundVolumeAudio->play(); });
    }
}

void show(const std::array<SettingsChoices::Option, 3>& options, int chosen, bool usable)
{
    for (std::size_t i = 0; i < options.size(); ++i) {
        const SettingsChoices::Option& o = options[i];
        // The position in the array is the option's number, so a chosen value outside 0 to 2
        // leaves all three unmarked.
        const bool on = int(i) == chosen;
        if (tf::Image* face = o.face.get()) {
            face->color = on ? kChosen : kOther;
        }
        if (tf::GameObject* mark = o.mark.get()) {
            mark->setActive(on);
        }
        if (tf::Button* b = o.button.get()) {
            // Only the button depends on usable; the chosen option keeps its colour and mark while
            // the row is disabled.
            b->setInteractable(usable);
        }
    }
}

void show(const SettingsChoices::Switch& s, bool on)
{
    if (tf::Image* face = s.face.get()) {
        face->color = on ? kChosen : kOther;
    }
    if (tf::Text* word = s.word.get()) {
        word->text = on ? "ON" : "OFF";
    }
}

void setShown(const tf::Ref<tf::GameObject>& o, bool shown)
{
    if (tf::GameObject* g = o.get()) {
        g->setActive(shown);
    }
}

} // namespace

void SettingsChoices::onEnable()
{
    refresh();
}

void SettingsChoices::refresh()
{
    const GameSettingsValues& v = GameSettings::values();
    // Index 1, the cap of 60, is shown when the stored cap matches no option, 45 for instance. A
    // stored 0 matches index 2.
    int rate = 1;
    for (std::size_t i = 0; i < frameRates.size(); ++i) {
        if (frameRates[i] == v.frameRateCap) {
            rate = int(i);
        }
    }
    show(quality, v.graphicsQuality, !v.batterySaver);
    show(frameRate, rate, !v.batterySaver);
    show(batterySaver, v.batterySaver);
    show(cameraShake, v.cameraShake);
    show(vibration, v.vibration);
}

void SettingsChoices::chooseQuality(int option)
{
    click();
    GameSettings::setGraphicsQuality(option);
    refresh();
}

void SettingsChoices::chooseFrameRate(int option)
{
    click();
    // The range check guards the array index: 0 stores a cap of 30, 2 stores 0, and 3 stores
    // nothing but still redraws the rows.
    if (option >= 0 && option < int(frameRates.size())) {
        GameSettings::setFrameRateCap(frameRates[std::size_t(option)]);
    }
    refresh();
}

void SettingsChoices::toggleBatterySaver()
{
    click();
    GameSettings::setBatterySaver(!GameSettings::values().batterySaver);
    refresh();
}

void SettingsChoices::toggleCameraShake()
{
    click();
    GameSettings::setCameraShake(!GameSettings::values().cameraShake);
    refresh();
}

void SettingsChoices::toggleVibration()
{
    click();
    GameSettings::setVibration(!GameSettings::values().vibration);
    refresh();
}

void SettingsChoices::openControls()
{
    click();
    // The panel being opened is shown before the other is hidden; closeControls() keeps the same
    // order.
    setShown(controlsPanel, true);
    setShown(settingsPanel, false);
}

void SettingsChoices::closeControls()
{
    click();
    setShown(settingsPanel, true);
    setShown(controlsPanel, false);
}

} // namespace game
