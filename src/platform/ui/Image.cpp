/*
 * Turns the image's settings and its laid-out frame into one quad for the draw list.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/ui/UiLayout.h"

namespace tf {

void Image::setFillAmount(float amount)
{
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::draw(DrawList2D& out, const UiFrame& frame, const UiTint& tint) const
{
    Quad2D q;
    q.rect = frame.screenRect();
    q.color = tint.apply(color);
    // Tested after tinting, so an image faded out by a widget above it adds no quad either.
    if (q.color.a <= 0 || q.rect.w <= 0 || q.rect.h <= 0) {
        return;
    }
    q.texture = texture;
    q.uv = uv;
    q.fill = fillMethod;
    // Without a fill method the stored amount is ignored and the whole quad is drawn.
    q.fillAmount = fillMethod == FillMethod::None ? 1.0f : fillAmount_;
    q.fillOrigin = fillOrigin;
    q.rotationDegrees = frame.rotation;
    q.cornerRadius = cornerRadius * frame.pixelScale();
    out.add(std::move(q));
}

} // namespace tf
