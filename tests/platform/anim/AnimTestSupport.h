#pragma once

#include "platform/anim/Tintable.h"
#include "platform/core/Component.h"

namespace tf::test {

// A stand-in graphic with a colour, as a UI image would have.
class TestGraphic final : public Component, public Tintable {
public:
    explicit TestGraphic(Color c = Color{1, 1, 1, 1}) : color(c) {}
    Color tint() const override { return color; }
    void setTint(const Color& c) override { color = c; }
    Color color;
};

// A stand-in 2D rect position, as a UI rect would have.
class TestRect final : public Component, public Slidable {
public:
    Vec2 slidePosition() const override { return position; }
    void setSlidePosition(const Vec2& p) override { position = p; }
    Vec2 position{40, 60};
};

} // namespace tf::test
