#pragma once

#include "platform/render/DrawList2D.h"

namespace tf::demo {

// Where the demo scene's panel and widgets sit, in canvas units of the 1280 x 720 reference
// (origin top left); the screenshot test looks for them there.
inline constexpr Rect2D panel{40, 150, 380, 420};
inline constexpr Rect2D button{30, 90, 320, 72};       // inside the panel
inline constexpr Rect2D status{30, 168, 320, 32};      // inside the panel
inline constexpr Rect2D sliderLabel{30, 214, 320, 28}; // inside the panel
inline constexpr Rect2D slider{30, 248, 320, 28};      // inside the panel
inline constexpr Rect2D radial{30, 300, 90, 90};       // inside the panel

inline constexpr unsigned buttonColor = 0xf0a35e;
inline constexpr unsigned groundColor = 0x4a4f57;

} // namespace tf::demo
