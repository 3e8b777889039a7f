/*
 * Shows and edits the control bindings and the touch and pad settings. Changes go straight to
 * ControlBindings or GameSettings, and refresh() then redraws every slot and value from them, so
 * the screen keeps no copy of its own. beginCapture() starts a wait on one slot, update() polls
 * for input, and endCapture() finishes it. The menu navigator is suspended for exactly that wait,
 * so each way out has to pass through endCapture().
 */
#include "game/frontend/ControlsScreen.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <iterator>

#include <SDL2/SDL_keycode.h>

#include "game/audio/soundManager.h"
#include "game/settings/GameSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiNavigator.h"

namespace game {

namespace {

const tf::Color kSlot = tf::Color::fromHex(0x3a4756);
const tf::Color kWaiting = tf::Color::fromHex(0x3f7fbf);
const tf::Color kClash = tf::Color::fromHex(0xc98a1e);
const tf::Color kOn = tf::Color::fromHex(0x4f9d4a);
const tf::Color kOff = tf::Color::fromHex(0x5a6068);

const char* const kPageTitles[] = {"KEYS AND BUTTONS 1 / 3", "KEYS AND BUTTONS 2 / 3",
                                   "TOUCH AND PAD 3 / 3"};

void click()
{
    if (soundManager::instance) {
        tf::guarded([] { soundManager::instance->SFXSoundVolumeAudio->play(); });
    }
}

std::string labelOf(const std::string& action)
{
    for (const ControlAction& a : ControlBindings::actions()) {
        if (action == a.action) {
            return a.label;
        }
    }
    return action;
}

std::string upper(std::string s)
{
    // The unsigned char parameter matters: std::toupper is undefined for negative char values
    // other than EOF.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

void setText(const tf::Ref<tf::Text>& t, const std::string& s)
{
    if (tf::Text* text = t.get()) {
        text->text = s;
    }
}

} // namespace

void ControlsScreen::onEnable()
{
    showPage(0);
}

void ControlsScreen::onDisable()
{
    // Closing the screen during a wait would otherwise leave the navigator suspended.
    endCapture();
}

void ControlsScreen::showPage(int page)
{
    endCapture();
    const int count = int(pages.size());
    // Wraps both ways: with 3 pages, 3 gives 0, and -1 gives (-1 + 3) % 3 = 2. The inner addition
    // is needed because % keeps the minus sign.
    page_ = count == 0 ? 0 : (page % count + count) % count;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (tf::GameObject* p = pages[i].get()) {
            p->setActive(int(i) == page_);
        }
    }
    // A page beyond the title table keeps the previous title.
    if (page_ < int(std::size(kPageTitles))) {
        setText(pageTitle, kPageTitles[page_]);
    }
    refresh();
}

void ControlsScreen::nextPage()
{
    click();
    showPage(page_ + 1);
}

void ControlsScreen::previousPage()
{
    click();
    showPage(page_ - 1);
}

void ControlsScreen::beginCapture(int slot)
{
    click();
    if (slot < 0 || slot >= int(slots.size())) {
        return;
    }
    capturing_ = slot;
    // The press that chose the slot (a tap, Enter, the pad's A) is not the one to bind.
    captureFrame_ = tf::Time::frameCount();
    captureLeft_ = captureSeconds;
    // Keeps the key or button being bound from also working the menu.
    tf::UiNavigator::get().setSuspended(true);
    refresh();
}

void ControlsScreen::endCapture()
{
    // With no wait running this does nothing, so callers need not check first.
    if (capturing_ < 0) {
        return;
    }
    capturing_ = -1;
    // The screen can be disabled when the engine no longer exists, and then there is no navigator
    // to resume.
    if (tf::Engine::exists()) {
        tf::UiNavigator::get().setSuspended(false);
    }
    refresh();
}

bool ControlsScreen::takeKey(const Slot& s)
{
    const SDL_Keycode key = tf::Input::anyKeyDown();
    if (key == SDLK_UNKNOWN) {
        return false;
    }
    // Backspace, Delete and Escape act as commands here, so none of them can be bound through this
    // screen. Escape changes nothing but still ends the wait.
    if (key == SDLK_BACKSPACE || key == SDLK_DELETE) {
        ControlBindings::clear(s.action, s.slot);
    } else if (key != SDLK_ESCAPE) {
        ControlBindings::setKey(s.action, s.slot, key);
    }
    return true;
}

bool ControlsScreen::takePadButton(const Slot& s)
{
    // If several buttons go down in the same frame, the lowest in enum order is bound.
    for (int b = 0; b < int(tf::PadButton::Count); ++b) {
        const auto button = static_cast<tf::PadButton>(b);
        if (tf::Gamepad::buttonDown(button)) {
            ControlBindings::setPad(s.action, button);
            return true;
        }
    }
    // The keyboard can still clear or give up a pad slot; other keys are ignored and the wait goes
    // on.
    const SDL_Keycode key = tf::Input::anyKeyDown();
    if (key == SDLK_BACKSPACE || key == SDLK_DELETE) {
        ControlBindings::clear(s.action, s.slot);
        return true;
    }
    return key == SDLK_ESCAPE;
}

void ControlsScreen::update()
{
    // A wait begun in frame 100 first looks at input in frame 101.
    if (capturing_ < 0 || tf::Time::frameCount() <= captureFrame_) {
        return;
    }
    // Unscaled time lets the wait run out even while the time scale is 0.
    captureLeft_ -= tf::Time::unscaledDeltaTime();
    const Slot& s = slots[std::size_t(capturing_)];
    // Input is read before the time limit is tested, so a press in the last frame still counts.
    const bool done = s.slot == BindingSlot::Pad ? takePadButton(s) : takeKey(s);
    if (done || captureLeft_ <= 0) {
        endCapture();
    }
}

void ControlsScreen::resetDefaults()
{
    click();
    endCapture();
    // Each page's own defaults: the bindings, or the touch layout and dead zone.
    if (page_ + 1 == int(pages.size())) {
        // A default-constructed value set supplies the defaults. Only these four settings are
        // written back; any others stay as they are.
        const GameSettingsValues fresh;
        GameSettings::setLeftHanded(fresh.leftHanded);
        GameSettings::setHudScale(fresh.hudScale);
        GameSettings::setButtonOpacity(fresh.buttonOpacity);
        GameSettings::setPadDeadZone(fresh.padDeadZone);
    } else {
        ControlBindings::resetToDefaults();
    }
    refresh();
}

void ControlsScreen::toggleLeftHanded()
{
    click();
    GameSettings::setLeftHanded(!GameSettings::values().leftHanded);
    refresh();
}

void ControlsScreen::changeHudScale(int steps)
{
    click();
    // The sign of steps gives the direction: from 100, -1 asks for 90.
    GameSettings::setHudScale(GameSettings::values().hudScale + steps * hudScaleStep);
    refresh();
}

void ControlsScreen::changeOpacity(int steps)
{
    click();
    GameSettings::setButtonOpacity(GameSettings::values().buttonOpacity + steps * opacityStep);
    refresh();
}

void ControlsScreen::changeDeadZone(int steps)
{
    click();
    GameSettings::setPadDeadZone(GameSettings::values().padDeadZone + steps * deadZoneStep);
    refresh();
}

void ControlsScreen::refresh()
{
    std::string clash;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const Slot& s = slots[i];
        const std::vector<std::string> others = ControlBindings::conflicts(s.action, s.slot);
        const bool waiting = int(i) == capturing_;
        std::string shown = ControlBindings::slotText(s.action, s.slot);
        // The prompt replaces the slot's text and hides any clash mark until the wait ends.
        if (waiting) {
            shown = s.slot == BindingSlot::Pad ? "PRESS A BUTTON" : "PRESS A KEY";
        } else if (!others.empty()) {
            shown = "! " + shown;
            // Every clashing slot is marked, but only the first in slot order is spelt out, with
            // the first of its other actions.
            if (clash.empty()) {
                clash = upper(ControlBindings::slotText(s.action, s.slot)) + " IS BOUND TO " +
                        upper(labelOf(s.action)) + " AND " + upper(others.front());
            }
        }
        setText(s.text, shown);
        if (tf::Image* face = s.face.get()) {
            face->color = waiting ? kWaiting : (others.empty() ? kSlot : kClash);
        }
    }
    if (capturing_ >= 0) {
        setText(notice, "ESC GIVES UP, BACKSPACE LEAVES IT EMPTY");
    } else {
        // With no clash the string is empty, which wipes an earlier notice.
        setText(notice, clash);
    }
    const GameSettingsValues& v = GameSettings::values();
    setText(leftHandedText, v.leftHanded ? "ON" : "OFF");
    if (tf::Image* face = leftHandedFace.get()) {
        face->color = v.leftHanded ? kOn : kOff;
    }
    setText(hudScaleText, std::to_string(v.hudScale) + " %");
    setText(opacityText, std::to_string(v.buttonOpacity) + " %");
    setText(deadZoneText, std::to_string(v.padDeadZone) + " %");
}

} // namespace game
