#pragma once

#include "platform/core/Math.h"

namespace tf {

// A graphic whose colour animation can drive (a UI image or text, a marker's material).
// Colour and alpha keyframes and fade tweens write through it, so animation needs no
// knowledge of the widgets that implement it.
class Tintable {
public:
    virtual ~Tintable() = default;
    virtual Color tint() const = 0;
    virtual void setTint(const Color& color) = 0;
};

// Something placed in 2D that a slide tween moves (a UI rect's anchored position).
// Without one, a slide moves the object's local position in x and y.
class Slidable {
public:
    virtual ~Slidable() = default;
    virtual Vec2 slidePosition() const = 0;
    virtual void setSlidePosition(const Vec2& position) = 0;
};

} // namespace tf
