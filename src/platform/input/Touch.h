#pragma once

#include "platform/core/Math.h"

namespace tf {

// Where a touch is in its life during the current frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger (or the mouse, or a synthetic pinch finger) on the screen this frame.
struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};      // window pixels, origin top left, y down
    Vec2 deltaPosition{0, 0}; // movement since the previous frame; zero in the Began frame
    TouchPhase phase = TouchPhase::Began;
};

} // namespace tf
