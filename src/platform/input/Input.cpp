/*
 * Turns SDL events and scripted input into InputState events, and answers the game's queries from
 * one static InputState plus Gamepad. Both handleEvent and the inject functions end in push(),
 * which only queues; touches, keys and the wheel change when beginFrame() applies the queue. The
 * window size and the action bindings are the exception and change at once. Action queries look up
 * a name's binding and test its keys against InputState and its buttons against Gamepad.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <stdexcept>

#include <SDL2/SDL_events.h>

#include "platform/core/Engine.h"
#include "platform/core/EngineLog.h"
#include "platform/input/InputState.h"
#include "platform/input/InputSystem.h"

namespace tf {

namespace {

using detail::InputState;
using Kind = InputState::Kind;
using Source = InputState::Source;

// Built on first use, so it does not depend on the order in which other statics are set up.
InputState& state()
{
    static InputState s;
    return s;
}

// Queues an event; with an Engine running, makes sure someone begins its frames.
void push(const InputState::Event& e)
{
    if (Engine::exists()) {
        Engine::current().system<InputSystem>();
    }
    state().push(e);
}

// The SDL finger id goes along as a key only; InputState picks the small fingerId that the game
// sees.
void pushFinger(Kind kind, const SDL_TouchFingerEvent& f)
{
    // Fingers that SDL makes up from the mouse would double the mouse touch.
    if (f.touchId == SDL_MOUSE_TOUCHID) {
        return;
    }
    // SDL gives finger positions as fractions of the window: x = 0.25 in a window 1280 wide is
    // pixel 320.
    const Vec2 pos(f.x * static_cast<float>(state().width),
                   f.y * static_cast<float>(state().height));
    push({kind, Source::Finger, static_cast<std::int64_t>(f.fingerId), pos});
}

void handleWindowEvent(const SDL_WindowEvent& w)
{
    if (w.event == SDL_WINDOWEVENT_SIZE_CHANGED || w.event == SDL_WINDOWEVENT_RESIZED) {
        Input::setWindowSize(w.data1, w.data2);
    } else if (w.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Releases that happen while another window has the focus may not arrive here, so whatever
        // is held is let go now.
        push({Kind::CancelAll});
    }
}

// Runs one test, given as a pair of functions for keys and pads, over the action's whole binding;
// the first hit answers true.
bool actionTest(std::string_view action, bool (InputState::*test)(SDL_Keycode) const,
                bool (*padTest)(PadButton))
{
    InputState& s = state();
    auto it = s.actions.find(action);
    if (it == s.actions.end()) {
        // emplace reports true only for a name not seen before, so a query repeated each frame
        // logs once. An action bound to nothing is still found and does not log.
        if (s.warnedActions.emplace(action).second) {
            EngineLog::write("[input] no key is bound to the action '" + std::string(action) + "'");
        }
        return false;
    }
    for (SDL_Keycode k : it->second.keys) {
        if ((s.*test)(k)) {
            return true;
        }
    }
    for (PadButton b : it->second.buttons) {
        if (padTest(b)) {
            return true;
        }
    }
    return false;
}

} // namespace

void Input::handleEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_FINGERDOWN:
        pushFinger(Kind::TouchDown, event.tfinger);
        break;
    case SDL_FINGERMOTION:
        pushFinger(Kind::TouchMove, event.tfinger);
        break;
    case SDL_FINGERUP:
        pushFinger(Kind::TouchUp, event.tfinger);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL can also send mouse events made from touches; those are skipped, as the finger
        // events already bring the same touch.
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            const Kind kind = event.type == SDL_MOUSEBUTTONDOWN ? Kind::TouchDown : Kind::TouchUp;
            const Vec2 pos(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            push({kind, Source::Mouse, 0, pos});
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            const Vec2 pos(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            // The first event moves the pointer, the second drags the mouse touch or the pinch.
            // With neither down, the second leaves the touches alone.
            push({Kind::MouseMove, Source::Mouse, 0, pos});
            push({Kind::TouchMove, Source::Mouse, 0, pos});
        }
        break;
    case SDL_MOUSEWHEEL:
        if (event.wheel.which != SDL_TOUCH_MOUSEID) {
            // On a flipped wheel SDL reports the opposite sign, so y = -1 becomes one notch up.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            injectWheel(flip * static_cast<float>(event.wheel.y));
        }
        break;
    case SDL_KEYDOWN:
        // Auto-repeat is not a new press and is left out of the queue.
        if (event.key.repeat == 0) {
            injectKeyDown(event.key.keysym.sym);
        }
        break;
    case SDL_KEYUP:
        injectKeyUp(event.key.keysym.sym);
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(event.window);
        break;
    default:
        break;
    }
}

void Input::setWindowSize(int width, int height)
{
    // A zero or negative size is ignored and the last good one stays, so finger positions do not
    // collapse to 0.
    if (width > 0 && height > 0) {
        state().width = width;
        state().height = height;
    }
}

int Input::windowWidth()
{
    return state().width;
}

int Input::windowHeight()
{
    return state().height;
}

// Applies the queued events and polls the pads in the same step, so keys and pad buttons of an
// action belong to the same frame.
void Input::beginFrame()
{
    state().beginFrame();
    Gamepad::beginFrame();
}

void Input::endFrame()
{
    state().endFrame();
}

// The names already warned about go too, so an unbound action is logged again afterwards.
void Input::reset()
{
    state() = InputState();
    Gamepad::reset();
}

int Input::touchCount()
{
    return static_cast<int>(state().touches().size());
}

const Touch& Input::getTouch(int index)
{
    const auto& all = state().touches();
    if (index < 0 || index >= static_cast<int>(all.size())) {
        throw std::out_of_range("touch index " + std::to_string(index) + " of " +
                                std::to_string(all.size()) + " touches");
    }
    return all[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches()
{
    return state().touches();
}

// Points into the live touch list: use it within the frame and do not keep it, since ended touches
// are erased from that list.
const Touch* Input::findTouch(int fingerId)
{
    return state().findTouch(fingerId);
}

Vec2 Input::mousePosition()
{
    return state().mousePosition();
}

float Input::mouseScrollDelta()
{
    return state().scroll();
}

bool Input::getKey(SDL_Keycode key)
{
    return state().held(key);
}

bool Input::getKeyDown(SDL_Keycode key)
{
    return state().pressed(key);
}

bool Input::getKeyUp(SDL_Keycode key)
{
    return state().released(key);
}

SDL_Keycode Input::anyKeyDown()
{
    return state().firstPressed();
}

void Input::bindAction(const std::string& action, SDL_Keycode key)
{
    // Creates the action when it is new; binding the same key twice leaves one entry.
    auto& keys = state().actions[action].keys;
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
        keys.push_back(key);
    }
}

void Input::bindAction(const std::string& action, PadButton button)
{
    // The action is created even when the button is Count and nothing gets added, so hasAction()
    // then answers true.
    auto& buttons = state().actions[action].buttons;
    if (button != PadButton::Count &&
        std::find(buttons.begin(), buttons.end(), button) == buttons.end()) {
        buttons.push_back(button);
    }
}

void Input::setActionBindings(const std::string& action, std::vector<SDL_Keycode> keys,
                              std::vector<PadButton> buttons)
{
    // The "no key" and "no button" values are stripped, so they cannot sit in a binding as entries
    // that never mean anything.
    std::erase(keys, SDLK_UNKNOWN);
    std::erase(buttons, PadButton::Count);
    state().actions[action] = InputState::Binding{std::move(keys), std::move(buttons)};
}

// Returns a copy, so editing the result does not change the binding; an unknown action gives an
// empty list without a log line.
std::vector<SDL_Keycode> Input::actionKeys(std::string_view action)
{
    const auto& actions = state().actions;
    const auto it = actions.find(action);
    return it == actions.end() ? std::vector<SDL_Keycode>{} : it->second.keys;
}

std::vector<PadButton> Input::actionButtons(std::string_view action)
{
    const auto& actions = state().actions;
    const auto it = actions.find(action);
    return it == actions.end() ? std::vector<PadButton>{} : it->second.buttons;
}

void Input::unbindAction(std::string_view action)
{
    auto& actions = state().actions;
    if (auto it = actions.find(action); it != actions.end()) {
        actions.erase(it);
    }
}

bool Input::hasAction(std::string_view action)
{
    return state().actions.find(action) != state().actions.end();
}

bool Input::getAction(std::string_view action)
{
    return actionTest(action, &InputState::held, &Gamepad::button);
}

// Each bound input counts by itself: a second key pressed while the first is held answers true
// again.
bool Input::getActionDown(std::string_view action)
{
    return actionTest(action, &InputState::pressed, &Gamepad::buttonDown);
}

// True as soon as one bound input goes up, even while another still holds the action.
bool Input::getActionUp(std::string_view action)
{
    return actionTest(action, &InputState::released, &Gamepad::buttonUp);
}

// The caller's id is used as the touch's fingerId as well. If a live touch already has it, the new
// one is dropped.
void Input::injectTouchDown(int fingerId, Vec2 position)
{
    push({Kind::TouchDown, Source::Injected, fingerId, position});
}

void Input::injectTouchMove(int fingerId, Vec2 position)
{
    push({Kind::TouchMove, Source::Injected, fingerId, position});
}

// Carries no position, so the touch ends where it last was.
void Input::injectTouchUp(int fingerId)
{
    push({Kind::TouchUp, Source::Injected, fingerId});
}

void Input::injectTouchCancel(int fingerId)
{
    push({Kind::TouchCancel, Source::Injected, fingerId});
}

// Real key presses come through here too; the source makes no difference to keys.
void Input::injectKeyDown(SDL_Keycode key)
{
    push({Kind::KeyDown, Source::Injected, 0, Vec2(0), key});
}

void Input::injectKeyUp(SDL_Keycode key)
{
    push({Kind::KeyUp, Source::Injected, 0, Vec2(0), key});
}

// Serves the real wheel as well as scripts; the sign decides between scrolling up and down, or
// fingers apart and together.
void Input::injectWheel(float notches)
{
    push({Kind::Wheel, Source::Mouse, 0, Vec2(0), SDLK_UNKNOWN, notches});
}

// Sends the same two events as a real mouse motion, so scripted moves can drag a touch or a pinch.
void Input::injectMouseMove(Vec2 position)
{
    push({Kind::MouseMove, Source::Mouse, 0, position});
    push({Kind::TouchMove, Source::Mouse, 0, position});
}

} // namespace tf
