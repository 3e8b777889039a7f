/*
 * Walks the trees of the registered canvases both to draw them and to find what lies under a
 * point, so hits follow the drawing order. Each frame beginFrame() turns Input's touches into
 * down, drag, up and cancel calls on receivers. A Capture ties a pointer's press to its end, and
 * the receiver's pointerId_ must agree with it before an event is delivered; -1 means that no
 * pointer holds the receiver. collect() also records the window size that later raycasts are laid
 * out with.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/EngineLog.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerReceiver.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiNavigator.h"

namespace tf {

UiSystem::UiSystem()
{
    // Pointers come from Input; its frame must begin before ours.
    Engine::current().system<InputSystem>();
    // Pads and keys move a focus between the widgets the pointers reach.
    Engine::current().system<UiNavigator>();
}

UiSystem& UiSystem::get()
{
    return Engine::current().system<UiSystem>();
}

// collect() does not record a window with an empty side, so pointer layout keeps the last usable
// size.
Vec2 UiSystem::screenSize() const
{
    if (drawnSize_.x > 0 && drawnSize_.y > 0) {
        return drawnSize_;
    }
    return Vec2(Input::windowWidth(), Input::windowHeight());
}

void UiSystem::addCanvas(Canvas& canvas)
{
    canvases_.push_back(&canvas);
}

void UiSystem::removeCanvas(Canvas& canvas)
{
    std::erase(canvases_, &canvas);
}

std::vector<const Canvas*> UiSystem::canvasesInOrder() const
{
    std::vector<const Canvas*> out;
    for (const Canvas* c : canvases_) {
        const GameObject& obj = c->gameObject();
        // A nested canvas is skipped because the walk reaches it as a child of its root; listing
        // it too would visit its objects twice.
        if (!c->destroyed() && c->enabled() && obj.activeInHierarchy() &&
            UiLayout::rootCanvasOf(obj) == c) {
            out.push_back(c);
        }
    }
    // The sort must be stable: canvases with equal sortOrder stay in the order they were added.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

template <class Fn> void UiSystem::walk(bool forDrawing, const Fn& visit) const
{
    const Vec2 size = screenSize();
    for (const Canvas* canvas : canvasesInOrder()) {
        const UiFrame frame = UiLayout::canvasFrame(*canvas, size);
        walkNode(canvas->gameObject(), frame, UiTint{}, nullptr, forDrawing, visit);
    }
}

// The receiver is handed down the tree, so a press on a label inside a button reaches the button.
// The nearest enabled receiver replaces those above it, and the last one wins if an object has
// several, while their tints all combine.
template <class Fn>
void UiSystem::walkNode(const GameObject& obj, const UiFrame& frame, const UiTint& tint,
                        PointerReceiver* receiver, bool forDrawing, const Fn& visit) const
{
    UiTint ownTint = tint;
    for (PointerReceiver* r : obj.getComponents<PointerReceiver>()) {
        if (r->enabled()) {
            receiver = r;
            ownTint = ownTint.then(r->lookTint());
        }
    }
    // The visit points at locals of this call, so a callback must copy what it keeps, as collect()
    // does with the focus frame.
    visit(Visit{&obj, &frame, &ownTint, receiver});
    for (const auto& child : obj.children()) {
        if (!child->activeInHierarchy() || child->destroyPending()) {
            continue;
        }
        float extra = 1;
        // The look scale changes the drawing only. A button that shrinks while pressed keeps its
        // full hit area, so a finger near its edge does not slip off.
        if (forDrawing) {
            for (PointerReceiver* r : child->getComponents<PointerReceiver>()) {
                if (r->enabled()) {
                    extra *= r->lookScale();
                }
            }
        }
        const UiFrame childFrame = UiLayout::childFrame(frame, *child, extra);
        walkNode(*child, childFrame, ownTint, receiver, forDrawing, visit);
    }
}

void UiSystem::collect(DrawList2D& out, int windowWidth, int windowHeight)
{
    out.screenWidth = windowWidth;
    out.screenHeight = windowHeight;
    if (windowWidth <= 0 || windowHeight <= 0) {
        return;
    }
    // Must be set before the walk, which reads it through screenSize().
    drawnSize_ = Vec2(windowWidth, windowHeight);
    const UiNavigator& nav = UiNavigator::get();
    const PointerReceiver* focused = nav.focusShown() ? nav.focused() : nullptr;
    std::optional<UiFrame> focusFrame;
    walk(true, [&](const Visit& v) {
        for (const Graphic* g : v.object->getComponents<Graphic>()) {
            if (g->enabled()) {
                g->draw(out, *v.frame, *v.tint);
            }
        }
        if (focused && v.object == &focused->gameObject()) {
            focusFrame = *v.frame;
        }
    });
    // Drawn after the walk so the ring lies over every canvas. There is no frame, and so no ring,
    // when the walk did not reach the focused object.
    if (focusFrame) {
        nav.drawRing(out, focusFrame->screenRect(), focusFrame->pixelScale());
    }
}

// Each later match overwrites the earlier one, which leaves the last-drawn graphic. A graphic with
// no receiver above it still wins, with a null receiver, and so blocks the widgets it covers.
UiHit UiSystem::raycast(Vec2 position) const
{
    UiHit hit;
    walk(false, [&](const Visit& v) {
        for (Graphic* g : v.object->getComponents<Graphic>()) {
            if (g->enabled() && g->raycastTarget &&
                v.frame->screenRect().contains(position.x, position.y)) {
                hit.graphic = g;
                hit.receiver = v.receiver;
            }
        }
    });
    return hit;
}

bool UiSystem::isPointOverUi(Vec2 position) const
{
    return raycast(position).graphic != nullptr;
}

// A captured pointer that began on the UI answers true wherever it is now; otherwise its present
// position is tested.
bool UiSystem::isPointerOverUi(int pointerId) const
{
    for (const Capture& c : captures_) {
        if (c.pointerId == pointerId && c.overUi) {
            return true;
        }
    }
    const Touch* t = Input::findTouch(pointerId);
    return t && isPointOverUi(t->position);
}

UiSystem::Capture* UiSystem::findCapture(int pointerId)
{
    for (Capture& c : captures_) {
        if (c.pointerId == pointerId) {
            return &c;
        }
    }
    return nullptr;
}

void UiSystem::beginFrame()
{
    // A pointer that vanished without an end (input was reset) lets go of its widget.
    std::vector<Capture> vanished;
    for (const Capture& c : captures_) {
        if (!Input::findTouch(c.pointerId)) {
            vanished.push_back(c);
        }
    }
    // The captures are removed before cancel() runs receiver code, so that code never runs while
    // captures_ is being walked.
    std::erase_if(captures_, [](const Capture& c) { return !Input::findTouch(c.pointerId); });
    for (const Capture& c : vanished) {
        cancel(c);
    }
    // A local copy keeps the loop valid if a receiver's callback changes Input's touches.
    const std::vector<Touch> touches = Input::touches();
    for (const Touch& t : touches) {
        switch (t.phase) {
        case TouchPhase::Began:
            press(t);
            break;
        case TouchPhase::Moved:
            drag(t);
            break;
        case TouchPhase::Ended:
            // A pointer that moved and lifted between two frames still drags first.
            if (t.deltaPosition != Vec2(0)) {
                drag(t);
            }
            release(t, false);
            break;
        case TouchPhase::Canceled:
            release(t, true);
            break;
        case TouchPhase::Stationary:
            break;
        }
    }
}

// A capture is stored even when no receiver takes the press, because isPointerOverUi() needs its
// overUi flag. A second finger on a widget already pressed gets such a capture and leaves the
// first finger's hold alone.
void UiSystem::press(const Touch& t)
{
    if (const Capture* old = findCapture(t.fingerId)) {
        // The id began again without an end in between (input was reset): let go of the old one.
        const Capture stale = *old;
        std::erase_if(captures_, [&](const Capture& c) { return c.pointerId == t.fingerId; });
        cancel(stale);
    }
    const UiHit hit = raycast(t.position);
    Capture capture{t.fingerId, hit.graphic != nullptr, {}, t.position};
    PointerReceiver* r = hit.receiver;
    if (r && r->acceptsPointer() && !r->pressed()) {
        capture.receiver = r;
        // Set before the callback, so the receiver already carries this finger's id while
        // onPointerDown runs.
        r->pointerId_ = t.fingerId;
        const PointerEvent e{t.fingerId, t.position, t.deltaPosition, t.position};
        callGuarded(r, "onPointerDown", [&] { r->onPointerDown(e); });
    }
    captures_.push_back(capture);
}

// Drags go to the receiver that took the press, wherever the pointer is now. A receiver that is
// inactive misses the drag but keeps its capture.
void UiSystem::drag(const Touch& t)
{
    Capture* c = findCapture(t.fingerId);
    if (!c) {
        return;
    }
    PointerReceiver* r = c->receiver.get();
    if (r && r->pointerId_ == t.fingerId && r->isActiveAndEnabled()) {
        const PointerEvent e{t.fingerId, t.position, t.deltaPosition, c->pressPosition};
        callGuarded(r, "onPointerDrag", [&] { r->onPointerDrag(e); });
    }
}

void UiSystem::release(const Touch& t, bool cancelled)
{
    Capture* c = findCapture(t.fingerId);
    if (!c) {
        return;
    }
    // Copied because the erase below invalidates c, and erased before any callback so the pointer
    // is already free when receiver code runs.
    const Capture capture = *c;
    std::erase_if(captures_, [&](const Capture& k) { return k.pointerId == t.fingerId; });
    PointerReceiver* r = capture.receiver.get();
    if (!r || r->pointerId_ != t.fingerId) {
        return;
    }
    // This comes before pointerId_ is cleared, since cancel() does nothing unless the id still
    // matches.
    if (cancelled || !r->isActiveAndEnabled()) {
        cancel(capture);
        return;
    }
    r->pointerId_ = -1;
    // A new raycast decides this, so a release counts as over the receiver only if nothing else
    // now covers that point.
    const bool over = raycast(t.position).receiver == r;
    const PointerEvent e{t.fingerId, t.position, t.deltaPosition, capture.pressPosition};
    callGuarded(r, "onPointerUp", [&] { r->onPointerUp(e, over); });
}

// Clearing the id first makes a second cancel of the same capture do nothing.
void UiSystem::cancel(const Capture& capture)
{
    PointerReceiver* r = capture.receiver.get();
    if (!r || r->pointerId_ != capture.pointerId) {
        return;
    }
    r->pointerId_ = -1;
    callGuarded(r, "onPointerCancel", [&] { r->onPointerCancel(); });
}

} // namespace tf
