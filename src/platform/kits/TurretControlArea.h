#pragma once

#include "platform/core/Math.h"
#include "platform/ui/PointerReceiver.h"

namespace tf {

// The screen area that turns the turret: a pointer dragged over it (a finger, or the mouse on
// the desktop) adds its movement in pixels, which the gun takes once per frame.
class TurretControlArea final : public PointerReceiver {
public:
    TurretControlArea() = default;

    // The drag since the last call, in window pixels (x right, y down); resets it.
    Vec2 takeDrag();
    bool dragging() const { return pressed(); }

    void onPointerDrag(const PointerEvent& e) override { drag_ += e.delta; }
    void onPointerCancel() override { drag_ = Vec2(0); }

private:
    Vec2 drag_{0, 0};
};

} // namespace tf
