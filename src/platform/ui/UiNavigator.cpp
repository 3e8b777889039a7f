/*
 * Each frame this finds the top NavScope, makes sure the focus sits on a usable widget inside it,
 * and turns pad, stick and key input into taps, slider changes or focus moves. The reachable
 * widgets are gathered afresh from the scope's tree with their on-screen centres, so a move
 * follows the layout of that moment. Focus and scope are kept as Refs between frames and checked
 * again before use. UiSystem::collect() asks for the ring once the widgets are drawn.
 */
#include "platform/ui/UiNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <SDL2/SDL_keycode.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavScope.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

namespace tf {

namespace {

// How far the stick goes before it counts as a move, and when it repeats while held.
constexpr float kStickThreshold = 0.6f;
// Seconds of unscaled time: a held stick moves at 0, 0.45, 0.65, 0.85 and so on.
constexpr float kFirstRepeat = 0.45f;
constexpr float kRepeatEvery = 0.2f;
constexpr int kSliderSteps = 10;

// A widget the focus may land on, with its centre in screen pixels. The pointer is raw, so a
// candidate must not outlive the call that gathered it.
struct Candidate {
    PointerReceiver* widget;
    Vec2 centre;
};

// Active buttons and sliders that are interactable qualify; another kind of PointerReceiver is
// refused even when active, because there is no action here for it.
bool usable(const PointerReceiver& r)
{
    if (!r.isActiveAndEnabled()) {
        return false;
    }
    if (const auto* b = dynamic_cast<const Button*>(&r)) {
        return b->interactable();
    }
    if (const auto* s = dynamic_cast<const Slider*>(&r)) {
        return s->interactable();
    }
    return false;
}

// A widget with no canvas above it is left out, since frameOf() then gives no rectangle to
// measure.
std::vector<Candidate> candidates(const NavScope& scope)
{
    std::vector<Candidate> out;
    const Vec2 screen = UiSystem::get().screenSize();
    scope.gameObject().forEachInTree(false, [&](const GameObject& o) {
        for (PointerReceiver* r : o.getComponents<PointerReceiver>()) {
            UiFrame frame;
            if (usable(*r) && UiLayout::frameOf(o, screen, frame)) {
                const Rect2D rect = frame.screenRect();
                out.push_back({r, Vec2(rect.x + rect.w / 2, rect.y + rect.h / 2)});
            }
        }
    });
    return out;
}

// The search starts at the widget's own object, so a widget on the scope's object itself counts as
// inside.
bool under(const PointerReceiver& widget, const NavScope& scope)
{
    for (const GameObject* o = &widget.gameObject(); o; o = o->parent()) {
        if (o == &scope.gameObject()) {
            return true;
        }
    }
    return false;
}

// Opposite directions cancel out, and two at right angles give a diagonal such as (1, -1), which
// step() normalises. Up subtracts because y grows downwards.
Vec2 padOrKeyDirection()
{
    Vec2 d(0);
    if (Gamepad::buttonDown(PadButton::DpadUp) || Input::getKeyDown(SDLK_UP)) {
        d.y -= 1;
    }
    if (Gamepad::buttonDown(PadButton::DpadDown) || Input::getKeyDown(SDLK_DOWN) ||
        Input::getKeyDown(SDLK_TAB)) {
        d.y += 1;
    }
    if (Gamepad::buttonDown(PadButton::DpadLeft) || Input::getKeyDown(SDLK_LEFT)) {
        d.x -= 1;
    }
    if (Gamepad::buttonDown(PadButton::DpadRight) || Input::getKeyDown(SDLK_RIGHT)) {
        d.x += 1;
    }
    return d;
}

void nudge(Slider& s, float direction)
{
    float step = (s.maxValue() - s.minValue()) / kSliderSteps;
    if (s.wholeNumbers) {
        // Whole-number sliders need a step of at least 1: a range of 0 to 3 gives 0.3, which
        // rounds to 0 and would leave the slider stuck.
        step = std::max(1.0f, std::round(step));
    }
    s.setValue(s.value() + direction * step);
}

} // namespace

UiNavigator& UiNavigator::get()
{
    return Engine::current().system<UiNavigator>();
}

PointerReceiver* UiNavigator::focused() const
{
    return focused_.get();
}

void UiNavigator::focus(PointerReceiver* widget)
{
    focused_ = Ref<PointerReceiver>(widget);
}

// Reduces the stick to one of four directions, the longer axis winning and a tie going to the
// vertical: (0.7, -0.65) becomes (1, 0). It keeps time between calls, so it should run once a
// frame.
Vec2 UiNavigator::stickMove()
{
    const Vec2 s = Gamepad::leftStick();
    Vec2 dir(0);
    if (std::max(std::abs(s.x), std::abs(s.y)) >= kStickThreshold) {
        dir = std::abs(s.x) > std::abs(s.y) ? Vec2(s.x > 0 ? 1 : -1, 0) : Vec2(0, s.y > 0 ? 1 : -1);
    }
    // Any change restarts the timing, including a return to the centre, so rolling from right to
    // up moves at once.
    if (dir != stickDirection_) {
        stickDirection_ = dir;
        stickHeld_ = 0;
        nextRepeat_ = kFirstRepeat;
        return dir;
    }
    if (dir == Vec2(0)) {
        return dir;
    }
    stickHeld_ += Time::unscaledDeltaTime();
    if (stickHeld_ >= nextRepeat_) {
        // Raising the limit instead of clearing the held time keeps the rhythm independent of
        // frame length. A call gives one move at most, so repeats missed in a long frame come out
        // on the next ones.
        nextRepeat_ += kRepeatEvery;
        return dir;
    }
    return Vec2(0);
}

// The d-pad and keys win over the stick; a stick move in the same frame is dropped.
UiNavigator::Moves UiNavigator::readMoves()
{
    Moves m;
    m.direction = padOrKeyDirection();
    if (m.direction == Vec2(0)) {
        m.direction = stickMove();
    } else {
        stickMove(); // keeps the stick's edge in step
    }
    m.confirm = Gamepad::buttonDown(PadButton::A) || Input::getKeyDown(SDLK_RETURN) ||
                Input::getKeyDown(SDLK_KP_ENTER);
    m.back = Gamepad::buttonDown(PadButton::B) || Input::getKeyDown(SDLK_BACKSPACE);
    return m;
}

NavScope* UiNavigator::topScope() const
{
    const std::vector<NavScope*>& scopes = NavScope::active();
    for (auto it = scopes.rbegin(); it != scopes.rend(); ++it) {
        if ((*it)->isActiveAndEnabled()) {
            return *it;
        }
    }
    return nullptr;
}

// The scope's own first widget is preferred. With nothing usable in the scope the focus ends up
// null.
void UiNavigator::refocus(NavScope& scope)
{
    if (PointerReceiver* first = scope.first.get(); first && usable(*first)) {
        focused_ = Ref<PointerReceiver>(first);
        return;
    }
    // The top-left widget: reading order.
    const std::vector<Candidate> all = candidates(scope);
    const Candidate* best = nullptr;
    for (const Candidate& c : all) {
        // Centres within one pixel in height count as one row, where the smaller x wins: (50, 101)
        // beats (200, 100.4).
        if (!best || c.centre.y < best->centre.y - 1 ||
            (std::abs(c.centre.y - best->centre.y) <= 1 && c.centre.x < best->centre.x)) {
            best = &c;
        }
    }
    focused_ = Ref<PointerReceiver>(best ? best->widget : nullptr);
}

// The direction must not be zero, since it is normalised. When nothing lies that way the focus
// stays put; it does not wrap round.
void UiNavigator::step(NavScope& scope, Vec2 direction)
{
    const std::vector<Candidate> all = candidates(scope);
    const auto here = std::find_if(all.begin(), all.end(),
                                   [&](const Candidate& c) { return c.widget == focused(); });
    if (here == all.end()) {
        refocus(scope);
        return;
    }
    const Vec2 dir = glm::normalize(direction);
    const Candidate* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Candidate& c : all) {
        const Vec2 d = c.centre - here->centre;
        const float along = glm::dot(d, dir);
        const float across = std::abs(d.x * dir.y - d.y * dir.x);
        // Only what lies that way, within 60 degrees either side; straight on is preferred.
        if (c.widget == here->widget || along <= 1 || across > along * 1.74f) {
            continue;
        }
        // Sideways distance counts double: a widget 100 pixels straight ahead scores 100 and beats
        // one 60 ahead and 30 aside, which scores 120.
        const float score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = &c;
        }
    }
    if (best) {
        focused_ = Ref<PointerReceiver>(best->widget);
    }
}

void UiNavigator::beginFrame()
{
    for (const Touch& t : Input::touches()) {
        if (t.phase == TouchPhase::Began) {
            shown_ = false;
        }
    }
    // Taken before a pad button can set shown_, so the d-pad press that reveals the ring does not
    // also move the focus. A confirm alone is not held back and taps even if the ring was hidden.
    const bool wasShown = shown_;
    // A pad in use (opening the pause panel with Start, say) shows where the focus is.
    if (Gamepad::anyButtonDown()) {
        shown_ = true;
    }
    NavScope* scope = topScope();
    // Read even without a scope, so a stick already held when a panel opens is not mistaken for a
    // new push.
    const Moves moves = suspended_ ? Moves{} : readMoves();
    if (!scope) {
        scope_ = {};
        focused_ = {};
        return;
    }
    // The focused widget may have gone, been disabled or belong to another scope since the last
    // frame. A widget set through focus() from outside the top scope is replaced here too.
    if (scope_.get() != scope || !focused() || !usable(*focused()) || !under(*focused(), *scope)) {
        scope_ = Ref<NavScope>(scope);
        refocus(*scope);
    }
    if (!moves.any()) {
        return;
    }
    shown_ = true;
    if (moves.back) {
        if (Button* back = scope->back.get()) {
            back->tap();
        }
        // Back ends the frame's navigation even when the scope has no back button.
        return;
    }
    // The first move only shows where the focus is.
    if (!wasShown && moves.direction != Vec2(0)) {
        return;
    }
    if (auto* slider = dynamic_cast<Slider*>(focused()); slider && moves.direction.x != 0) {
        nudge(*slider, moves.direction.x);
        return;
    }
    if (moves.direction != Vec2(0)) {
        step(*scope, moves.direction);
    }
    // focused() is read again, so a confirm in the same frame as a move taps the widget just
    // reached.
    if (moves.confirm) {
        if (auto* button = dynamic_cast<Button*>(focused())) {
            button->tap();
        }
    }
}

void UiNavigator::drawRing(DrawList2D& out, const Rect2D& rect, float pixelScale) const
{
    if (!focusShown()) {
        return;
    }
    // At scale 1 the light ring takes 4 of the 6 pixels and the dark edge the other 2, ending at
    // the widget's border. At 0.5 the 3-pixel minimum fills the padding and the dark edge covers
    // 1.5 pixels of the widget.
    const float pad = 6 * pixelScale;
    const float w = std::max(3.0f, 4 * pixelScale);
    const Rect2D r{rect.x - pad, rect.y - pad, rect.w + 2 * pad, rect.h + 2 * pad};
    // A light ring with a dark edge inside, so it shows over pale and dark buttons alike.
    const Color light{1, 0.93f, 0.35f, 1};
    const Color dark{0.05f, 0.05f, 0.08f, 0.9f};
    const auto bar = [&](Rect2D rect, Color c) {
        Quad2D q;
        q.rect = rect;
        q.color = c;
        out.add(std::move(q));
    };
    const auto frame = [&](Rect2D f, float t, Color c) {
        bar({f.x, f.y, f.w, t}, c);
        bar({f.x, f.y + f.h - t, f.w, t}, c);
        // The side bars leave out the corners, which the translucent dark colour would otherwise
        // cover twice.
        bar({f.x, f.y + t, t, f.h - 2 * t}, c);
        bar({f.x + f.w - t, f.y + t, t, f.h - 2 * t}, c);
    };
    frame(r, w, light);
    frame(Rect2D{r.x + w, r.y + w, r.w - 2 * w, r.h - 2 * w}, std::max(1.0f, w / 2), dark);
}

} // namespace tf
