#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <SDL2/SDL_keycode.h>

#include "platform/core/Math.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Touch.h"

namespace tf::detail {

// The state machine behind Input: queued events applied at the start of a frame.
class InputState {
public:
    enum class Source { Injected, Finger, Mouse, Pinch };
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        KeyDown,
        KeyUp,
        Wheel,
        MouseMove,
        CancelAll
    };
    struct Event {
        Kind kind;
        Source source = Source::Injected;
        std::int64_t key = 0; // fingerId (injected), SDL finger id, or pinch finger 0/1
        Vec2 position{0, 0};
        SDL_Keycode keycode = SDLK_UNKNOWN;
        float amount = 0;
    };

    void push(const Event& e) { queue_.push_back(e); }
    void beginFrame();
    void endFrame();

    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* findTouch(int fingerId) const;
    Vec2 mousePosition() const { return mouse_; }
    float scroll() const { return scroll_; }
    bool held(SDL_Keycode k) const { return held_.count(k) != 0; }
    bool pressed(SDL_Keycode k) const { return pressed_.count(k) != 0; }
    bool released(SDL_Keycode k) const { return released_.count(k) != 0; }
    SDL_Keycode firstPressed() const { return pressed_.empty() ? SDLK_UNKNOWN : *pressed_.begin(); }
    bool ctrlHeld() const { return held(SDLK_LCTRL) || held(SDLK_RCTRL); }

    int width = 1280;
    int height = 720;
    // What sets off a named action: any of its keys or pad buttons.
    struct Binding {
        std::vector<SDL_Keycode> keys;
        std::vector<PadButton> buttons;
    };
    std::map<std::string, Binding, std::less<>> actions;
    std::set<std::string, std::less<>> warnedActions;

private:
    struct Origin {
        Source source;
        std::int64_t key;
    };

    // Applies one event; false when it has to wait for the next frame.
    bool apply(const Event& e);
    bool touchDown(const Event& e);
    bool touchMove(const Event& e);
    bool touchEnd(const Event& e, TouchPhase phase);
    bool keyDown(SDL_Keycode k);
    bool keyUp(SDL_Keycode k);
    bool wheel(const Event& e);
    bool pinchGrab(const Event& e);
    bool pinchDrag(const Event& e);
    bool pinchLift();
    bool cancelAll();
    int indexOf(Source source, std::int64_t key) const;
    int freeFingerId() const;
    void expire();

    std::deque<Event> queue_;
    std::vector<Touch> touches_;
    std::vector<Origin> origins_;
    std::set<SDL_Keycode> held_, pressed_, released_;
    Vec2 mouse_{0, 0};
    float scroll_ = 0;
    // A ctrl+drag pinch: where the mouse went down and where the two fingers were then.
    struct PinchGrab {
        bool active = false;
        Vec2 press{0, 0};
        Vec2 finger0{0, 0};
        Vec2 finger1{0, 0};
    } grab_;
    bool expired_ = true;
};

} // namespace tf::detail
