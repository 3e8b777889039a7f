/*
 * Applies queued input events to touches, keys, wheel and mouse, one frame at a time. Each handler
 * returns true when its event is used up and false when it must wait; a waiting event stays at the
 * front and holds back those behind it, so order is kept. Between frames expire() removes finished
 * touches and clears the one-frame changes. touches_ and origins_ run in parallel, entry i of one
 * belonging to entry i of the other. A pinch is two ordinary touches with source Pinch and keys 0
 * and 1, and grab_ remembers where a mouse drag of them began.
 */
#include "platform/input/InputState.h"

#include <algorithm>

#include "platform/input/Input.h"

namespace tf::detail {

namespace {
// Such touches stay in the list until expire(), so the game gets to see the last phase.
bool finished(const Touch& t)
{
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
}
} // namespace

// Ages the state itself if endFrame() was not called since the last frame. A down and an up queued
// together show the pattern: frame one applies the down and stops at the up, frame two applies the
// up.
void InputState::beginFrame()
{
    if (!expired_) {
        expire();
    }
    expired_ = false;
    while (!queue_.empty()) {
        // The event is removed only after it was applied, since keyUp() inserts right behind the
        // front entry.
        if (!apply(queue_.front())) {
            break;
        }
        queue_.pop_front();
    }
}

void InputState::endFrame()
{
    expire();
    expired_ = true;
}

void InputState::expire()
{
    // Erases from the back so the remaining indices hold, and always from both lists at the same
    // index.
    for (std::size_t i = touches_.size(); i-- > 0;) {
        if (finished(touches_[i])) {
            touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
            origins_.erase(origins_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0);
    }
    pressed_.clear();
    released_.clear();
    scroll_ = 0;
}

const Touch* InputState::findTouch(int fingerId) const
{
    for (const Touch& t : touches_) {
        if (t.fingerId == fingerId) {
            return &t;
        }
    }
    return nullptr;
}

// Finds a touch by where it came from, so finger key 0 and mouse key 0 stay apart. Gives -1 when
// there is none.
int InputState::indexOf(Source source, std::int64_t key) const
{
    for (std::size_t i = 0; i < origins_.size(); ++i) {
        if (origins_[i].source == source && origins_[i].key == key) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Finished touches still occupy their id until expire(). With 0 and 2 taken the answer is 1.
int InputState::freeFingerId() const
{
    int id = 0;
    while (findTouch(id)) {
        ++id;
    }
    return id;
}

bool InputState::apply(const Event& e)
{
    switch (e.kind) {
    case Kind::TouchDown:
        return touchDown(e);
    case Kind::TouchMove:
        return touchMove(e);
    case Kind::TouchUp:
        return touchEnd(e, TouchPhase::Ended);
    case Kind::TouchCancel:
        return touchEnd(e, TouchPhase::Canceled);
    case Kind::KeyDown:
        return keyDown(e.keycode);
    case Kind::KeyUp:
        return keyUp(e.keycode);
    case Kind::Wheel:
        return wheel(e);
    case Kind::MouseMove:
        mouse_ = e.position;
        return true;
    case Kind::CancelAll:
        return cancelAll();
    }
    return true;
}

bool InputState::touchDown(const Event& e)
{
    if (e.source == Source::Mouse) {
        mouse_ = e.position;
        // With ctrl held the press takes hold of a pinch and no mouse touch is made.
        if (ctrlHeld()) {
            return pinchGrab(e);
        }
    }
    // A second down for a touch still on the screen is swallowed.
    const int existing = indexOf(e.source, e.key);
    if (existing >= 0) {
        // A finger lifted this frame and put down again begins anew next frame.
        return !finished(touches_[static_cast<std::size_t>(existing)]);
    }
    int id = static_cast<int>(e.key);
    if (e.source != Source::Injected) {
        id = freeFingerId();
    } else if (findTouch(id)) {
        // An injected id may clash with a touch from any source: a live one makes this event
        // disappear, a finished one makes it wait for the id to come free.
        return !finished(*findTouch(id));
    }
    touches_.push_back(Touch{id, e.position, Vec2(0), TouchPhase::Began});
    origins_.push_back(Origin{e.source, e.key});
    return true;
}

bool InputState::touchMove(const Event& e)
{
    if (e.source == Source::Mouse) {
        mouse_ = e.position;
        if (grab_.active) {
            return pinchDrag(e);
        }
    }
    const int i = indexOf(e.source, e.key);
    // A move without a touch, such as the mouse with its button up, is used up without effect.
    if (i < 0) {
        return true;
    }
    Touch& t = touches_[static_cast<std::size_t>(i)];
    if (finished(t) || t.position == e.position) {
        return true;
    }
    // A touch that began this frame takes the new position but stays Began with zero delta. Later
    // moves add up: x from 10 to 15 to 18 in one frame gives a delta of 8.
    if (t.phase != TouchPhase::Began) {
        t.deltaPosition += e.position - t.position;
        t.phase = TouchPhase::Moved;
    }
    t.position = e.position;
    return true;
}

bool InputState::touchEnd(const Event& e, TouchPhase phase)
{
    // While a pinch is grabbed there is no mouse touch to end, so the button's release lifts the
    // pinch.
    if (e.source == Source::Mouse && grab_.active) {
        return pinchLift();
    }
    const int i = indexOf(e.source, e.key);
    if (i < 0) {
        return true;
    }
    Touch& t = touches_[static_cast<std::size_t>(i)];
    // The game must see Began for a frame first, so the end waits.
    if (t.phase == TouchPhase::Began) {
        return false;
    }
    if (!finished(t)) {
        t.phase = phase;
    }
    return true;
}

bool InputState::keyDown(SDL_Keycode k)
{
    // Pressing a key again in the frame it went up waits, so that both changes are seen.
    if (released(k)) {
        return false;
    }
    if (held_.insert(k).second) {
        pressed_.insert(k);
    }
    return true;
}

bool InputState::keyUp(SDL_Keycode k)
{
    if (pressed(k)) {
        return false;
    }
    // An up for a key that is not held, for instance after cancelAll(), makes no released entry.
    if (held_.erase(k) != 0) {
        released_.insert(k);
    }
    // Nothing lifts while the other ctrl key is still down. The new events go in at position 1
    // because this key event is still at the front; inserting key 1 before key 0 leaves them in
    // the order 0, 1.
    if ((k == SDLK_LCTRL || k == SDLK_RCTRL) && !ctrlHeld()) {
        // The pinch fingers lift right after ctrl (or a frame later if they just went down).
        queue_.insert(queue_.begin() + 1, Event{Kind::TouchUp, Source::Pinch, 1});
        queue_.insert(queue_.begin() + 1, Event{Kind::TouchUp, Source::Pinch, 0});
    }
    return true;
}

// Without ctrl the notches add up as scroll; with ctrl they place or move the pinch fingers.
bool InputState::wheel(const Event& e)
{
    if (!ctrlHeld()) {
        scroll_ += e.amount;
        return true;
    }
    const int a = indexOf(Source::Pinch, 0);
    const int b = indexOf(Source::Pinch, 1);
    if (a < 0 || b < 0) {
        const Vec2 half(0.5f * Input::pinchStartSpread, 0);
        touchDown(Event{Kind::TouchDown, Source::Pinch, 0, mouse_ - half});
        touchDown(Event{Kind::TouchDown, Source::Pinch, 1, mouse_ + half});
        // The fingers are placed this frame; this notch moves them in the next.
        return false;
    }
    const Vec2 pa = touches_[static_cast<std::size_t>(a)].position;
    const Vec2 pb = touches_[static_cast<std::size_t>(b)].position;
    // Fingers placed this frame would take a move without showing any delta, so the notch waits.
    if (touches_[static_cast<std::size_t>(a)].phase == TouchPhase::Began) {
        return false;
    }
    Vec2 dir = pb - pa;
    const float len = glm::length(dir);
    // Fingers on the same spot have no direction, so they part along x.
    dir = len > 0 ? dir / len : Vec2(1, 0);
    // Never let the fingers cross: the spread stays at least a few pixels.
    const float step = std::max(e.amount * Input::pinchStepPerNotch, -(len - 4.0f) * 0.5f);
    // Both fingers move by step: a notch down at 200 px apart gives -3 and a spread of 194. At 8
    // px apart the step is held at -2, leaving 4.
    touchMove(Event{Kind::TouchMove, Source::Pinch, 0, pa - dir * step});
    touchMove(Event{Kind::TouchMove, Source::Pinch, 1, pb + dir * step});
    if (grab_.active) {
        // A drag going on goes on from where the wheel left the fingers.
        grab_ = PinchGrab{true, mouse_, pa - dir * step, pb + dir * step};
    }
    return true;
}

// Takes over fingers the wheel already placed, where they are, or puts down a new pair: a press at
// x = 400 gives 300 and 500.
bool InputState::pinchGrab(const Event& e)
{
    int a = indexOf(Source::Pinch, 0);
    int b = indexOf(Source::Pinch, 1);
    if ((a >= 0 && finished(touches_[std::size_t(a)])) ||
        (b >= 0 && finished(touches_[std::size_t(b)]))) {
        return false; // the last pinch lifted this frame; this one begins in the next
    }
    if (a < 0 || b < 0) {
        const Vec2 half(0.5f * Input::pinchStartSpread, 0);
        touchDown(Event{Kind::TouchDown, Source::Pinch, 0, e.position - half});
        touchDown(Event{Kind::TouchDown, Source::Pinch, 1, e.position + half});
        a = indexOf(Source::Pinch, 0);
        b = indexOf(Source::Pinch, 1);
    }
    grab_ = PinchGrab{true, e.position, touches_[std::size_t(a)].position,
                      touches_[std::size_t(b)].position};
    return true;
}

bool InputState::pinchDrag(const Event& e)
{
    const int a = indexOf(Source::Pinch, 0);
    const int b = indexOf(Source::Pinch, 1);
    if (a < 0 || b < 0 || finished(touches_[std::size_t(a)])) {
        grab_.active = false; // ctrl went up: the pinch has lifted and the drag is over
        return true;
    }
    // The mouse is one finger; the other mirrors it about the pinch's centre.
    const Vec2 d = e.position - grab_.press;
    // Worked out from the positions at the press, so rounding does not build up over many moves.
    // Dragging 10 px right from 300 and 500 gives 290 and 510.
    touchMove(Event{Kind::TouchMove, Source::Pinch, 0, grab_.finger0 - d});
    touchMove(Event{Kind::TouchMove, Source::Pinch, 1, grab_.finger1 + d});
    return true;
}

bool InputState::pinchLift()
{
    // Checking one finger is enough for the wait, as the pair is placed together.
    const int a = indexOf(Source::Pinch, 0);
    if (a >= 0 && touches_[std::size_t(a)].phase == TouchPhase::Began) {
        return false;
    }
    grab_.active = false;
    touchEnd(Event{Kind::TouchUp, Source::Pinch, 0}, TouchPhase::Ended);
    touchEnd(Event{Kind::TouchUp, Source::Pinch, 1}, TouchPhase::Ended);
    return true;
}

// Both checks come before any change, so a false return leaves the state untouched and the event
// can be tried again next frame.
bool InputState::cancelAll()
{
    for (const Touch& t : touches_) {
        if (t.phase == TouchPhase::Began) {
            return false;
        }
    }
    if (!pressed_.empty()) {
        return false;
    }
    for (Touch& t : touches_) {
        if (!finished(t)) {
            t.phase = TouchPhase::Canceled;
        }
    }
    // Held keys are reported as released, so the game sees them go up.
    released_ = held_;
    held_.clear();
    return true;
}

} // namespace tf::detail
