#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace tf {

struct DrawList2D;
struct UiFrame;
struct UiTint;

// Something a UI object draws (an Image, a Text). A graphic with raycastTarget set is what
// pointers hit: it passes them to the nearest PointerReceiver on its object or above it, and
// blocks them from reaching what lies under it. A disabled graphic neither draws nor blocks.
class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    // Appends this graphic for the given frame; tint is the look of the widgets above it.
    virtual void draw(DrawList2D& out, const UiFrame& frame, const UiTint& tint) const = 0;

protected:
    Graphic() = default;
};

} // namespace tf
