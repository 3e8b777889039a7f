#pragma once

#include "platform/render/DrawList2D.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace tf {

// A coloured or textured rectangle, optionally partly filled (health bars, reload rings) and
// with rounded corners (buttons; a radius of half the size makes a circle).
class Image final : public Graphic {
public:
    Image() = default;

    TexturePtr texture;
    Vec4 uv{0, 0, 1, 1};
    FillMethod fillMethod = FillMethod::None;
    // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial360: 0 top, clockwise.
    int fillOrigin = 0;
    float cornerRadius = 0; // canvas units

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void setFillAmount(float amount);

    void draw(DrawList2D& out, const UiFrame& frame, const UiTint& tint) const override;

private:
    float fillAmount_ = 1;
};

} // namespace tf
