#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace tf {

// The root of a screen-space UI tree. Layout happens in canvas units: the canvas is
// referenceResolution sized, scaled to the window by one factor that blends the width ratio
// and the height ratio in log space (matchWidthOrHeight 0 follows the width, 1 the height,
// 0.5 the geometric mean), so the canvas keeps the reference's area roughly and stretches
// along the window's longer side. Canvases with a higher sortOrder draw over lower ones and
// get pointers first; at equal orders, the one created later is on top. A Canvas below another
// canvas is laid out and drawn as part of the outer one.
class Canvas final : public Component {
public:
    Canvas();
    ~Canvas() override;

    int sortOrder = 0;
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;

    // Pixels per canvas unit on a window of the given size.
    float scaleFactor(int windowWidth, int windowHeight) const;
};

} // namespace tf
