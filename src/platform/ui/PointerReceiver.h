#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiLayout.h"

namespace tf {

// One pointer (a touch or the mouse) as a widget sees it.
struct PointerEvent {
    int pointerId = 0;
    Vec2 position{0, 0};      // window pixels
    Vec2 delta{0, 0};         // movement this frame
    Vec2 pressPosition{0, 0}; // where the pointer went down
};

// Base of widgets that take pointers (buttons, sliders, a kit's joystick). The UI gives a
// pointer that goes down on one of this object's raycast-target graphics (or a child's, when no
// nearer receiver is in between) to this receiver, which keeps it until it is released or
// cancelled, wherever it moves. One pointer at a time: a second one landing here while the
// first is held is swallowed. The callbacks run from the UI's step at the start of a frame
// (frame step 1), inside the engine's catch-all; they may activate, deactivate and destroy
// objects, including this one.
class PointerReceiver : public Component {
public:
    // False turns the widget deaf: its graphics still block pointers, but nothing is called.
    virtual bool acceptsPointer() const { return true; }
    // The look applied to this object's graphics and everything below it while drawing.
    virtual UiTint lookTint() const { return {}; }
    virtual float lookScale() const { return 1; }

    virtual void onPointerDown(const PointerEvent& /*e*/) {}
    // Only when the pointer moved this frame.
    virtual void onPointerDrag(const PointerEvent& /*e*/) {}
    // releasedOver: the pointer was lifted over this receiver (nothing else on top of it).
    virtual void onPointerUp(const PointerEvent& /*e*/, bool /*releasedOver*/) {}
    // The pointer was cancelled (focus loss) or this object stopped being active and enabled.
    virtual void onPointerCancel() {}

    bool pressed() const { return pointerId_ >= 0; }
    int pressingPointerId() const { return pointerId_; }

    // Overrides must call this: it lets go of a held pointer.
    void onDisable() override;

protected:
    PointerReceiver() = default;

private:
    friend class UiSystem;
    int pointerId_ = -1;
};

} // namespace tf
