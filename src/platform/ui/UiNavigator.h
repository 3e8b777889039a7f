#pragma once

#include <optional>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/DrawList2D.h"

namespace tf {

class NavScope;
class PointerReceiver;

// Moves a focus between the buttons and sliders of the top NavScope (the one enabled last) with
// a pad or the keyboard, so menus and panels work without a pointer: the d-pad, the left stick
// or the arrow keys move it to the nearest widget that way (left / right change a focused
// slider instead), A or Enter taps the focused button, B or Backspace taps the scope's back
// button. The focus is drawn as a ring once a pad or a navigation key has been used, and hidden
// again when a finger or the mouse comes down. These keys and buttons are fixed, so a player
// can always find the way back through the menus. Runs at frame step 1, after the UI's pointers.
class UiNavigator final : public EngineSystem {
public:
    UiNavigator() = default;

    static UiNavigator& get();

    static constexpr int systemOrder = -85;
    int order() const override { return systemOrder; }
    void beginFrame() override;

    // The focused widget, whether its ring shows, and the ring's place on the screen.
    PointerReceiver* focused() const;
    bool focusShown() const { return shown_ && focused() != nullptr; }
    void focus(PointerReceiver* widget);
    // Appends the focus ring around rect (pixels) when the focus shows.
    void drawRing(DrawList2D& out, const Rect2D& rect, float pixelScale) const;

    // While suspended (a controls screen waiting for a key or button) nothing is navigated.
    void setSuspended(bool suspended) { suspended_ = suspended; }
    bool suspended() const { return suspended_; }

private:
    struct Moves {
        Vec2 direction{0, 0}; // screen axes, y down
        bool confirm = false;
        bool back = false;
        bool any() const { return direction != Vec2(0) || confirm || back; }
    };
    Moves readMoves();
    Vec2 stickMove();
    NavScope* topScope() const;
    void refocus(NavScope& scope);
    void step(NavScope& scope, Vec2 direction);

    Ref<PointerReceiver> focused_;
    Ref<NavScope> scope_;
    bool shown_ = false;
    bool suspended_ = false;
    // The left stick as a d-pad: one move when it leaves the centre, then repeats while held.
    Vec2 stickDirection_{0, 0};
    float stickHeld_ = 0;
    float nextRepeat_ = 0;
};

} // namespace tf
