#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <SDL2/SDL_keycode.h>

#include "platform/core/Math.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Touch.h"

union SDL_Event;

namespace tf {

// Touches, the mouse as a touch, a desktop pinch, game pads (Gamepad) and the action map of
// keys and pad buttons, polled by the game each frame.
//
// Events reach Input between frames, from the window (handleEvent) or from tests and scripts
// (the inject functions), and take effect at beginFrame(). With an Engine, an InputSystem made
// by the first event or injection (or by the UI) runs beginFrame() at frame step 1 and
// endFrame() after step 6; without an Engine, callers run them. An event that would undo a
// change made in the same frame (the release of a touch or key that went down in this frame,
// a new press of one released in it) waits for the next frame, so a tap that starts and ends
// between two frames is still seen as Began, then Ended.
//
// Positions are window pixels, origin at the top left, y down, as in the UI's draw list.
// Desktop: the left mouse button is a touch (the lowest free fingerId, so 0 when no finger is
// down). Pinch stand-ins: holding ctrl and turning the wheel puts two touches on the screen,
// centred on the mouse and pinchStartSpread px apart; each later wheel notch moves each of them
// pinchStepPerNotch px outwards (wheel up, fingers apart) or inwards (wheel down). Holding ctrl
// and pressing the left button puts the same two touches down instead of the mouse touch; while
// the button is held, the mouse's movement since the press moves one of them and the other the
// opposite way, so a drag right spreads them. They end when the button or ctrl is released.
class Input {
public:
    static constexpr float pinchStartSpread = 200;
    static constexpr float pinchStepPerNotch = 3;

    // Window side.
    static void handleEvent(const SDL_Event& event);
    static void setWindowSize(int width, int height);
    static int windowWidth();
    static int windowHeight();

    // Frame boundaries (see above).
    static void beginFrame();
    static void endFrame();
    // Forgets every touch, key, binding, pad and queued event; the window size returns to
    // 1280x720.
    static void reset();

    // Touches of this frame, in the order they began.
    static int touchCount();
    // Throws std::out_of_range for an index outside 0..touchCount()-1.
    static const Touch& getTouch(int index);
    static const std::vector<Touch>& touches();
    // nullptr when no touch has that fingerId this frame.
    static const Touch* findTouch(int fingerId);
    static Vec2 mousePosition();
    // Wheel notches this frame without ctrl (positive away from the user).
    static float mouseScrollDelta();

    // Keys, by SDL keycode: held now, went down this frame, went up this frame.
    static bool getKey(SDL_Keycode key);
    static bool getKeyDown(SDL_Keycode key);
    static bool getKeyUp(SDL_Keycode key);
    // A key that went down this frame (the lowest keycode of several), SDLK_UNKNOWN if none.
    static SDL_Keycode anyKeyDown();

    // Named actions bound to keys and pad buttons (Gamepad); any of them sets the action off.
    // Querying an action with no binding answers false and writes one engine log line per
    // name.
    static void bindAction(const std::string& action, SDL_Keycode key);
    static void bindAction(const std::string& action, PadButton button);
    // Replaces the action's keys and buttons; with both empty the action stays known and bound
    // to nothing.
    static void setActionBindings(const std::string& action, std::vector<SDL_Keycode> keys,
                                  std::vector<PadButton> buttons);
    static std::vector<SDL_Keycode> actionKeys(std::string_view action);
    static std::vector<PadButton> actionButtons(std::string_view action);
    static void unbindAction(std::string_view action);
    static bool hasAction(std::string_view action);
    static bool getAction(std::string_view action);
    static bool getActionDown(std::string_view action);
    static bool getActionUp(std::string_view action);

    // Scripted input for tests, scripts and the autopilot; fingerIds are the caller's.
    static void injectTouchDown(int fingerId, Vec2 position);
    static void injectTouchMove(int fingerId, Vec2 position);
    static void injectTouchUp(int fingerId);
    static void injectTouchCancel(int fingerId);
    static void injectKeyDown(SDL_Keycode key);
    static void injectKeyUp(SDL_Keycode key);
    // One wheel turn of notches at the mouse position (a pinch step while ctrl is held).
    static void injectWheel(float notches);
    static void injectMouseMove(Vec2 position);
};

} // namespace tf
