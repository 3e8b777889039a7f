#pragma once

#include "platform/anim/Tintable.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace tf {

struct DrawList2D;
struct UiFrame;
struct UiTint;

// Something a UI object draws (an Image, a Text). A graphic with raycastTarget set is what
// pointers hit: it passes them to the nearest PointerReceiver on its object or above it, and
// blocks them from reaching what lies under it. A disabled graphic neither draws nor blocks.
// Its colour is what colour keyframes and fade tweens animate.
class Graphic : public Component, public Tintable {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    Color tint() const override { return color; }
    void setTint(const Color& c) override { color = c; }

    // Appends this graphic for the given frame; tint is the look of the widgets above it.
    virtual void draw(DrawList2D& out, const UiFrame& frame, const UiTint& tint) const = 0;

protected:
    Graphic() = default;
};

} // namespace tf
