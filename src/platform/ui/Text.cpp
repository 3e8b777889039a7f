/*
 * Copies the text and its style into one Text2D for the renderer, with the font size scaled from
 * canvas units to pixels. Empty text, or text whose tinted colour is fully transparent, adds
 * nothing.
 */
#include "platform/ui/Text.h"

#include "platform/ui/UiLayout.h"

namespace tf {

void Text::draw(DrawList2D& out, const UiFrame& frame, const UiTint& tint) const
{
    if (text.empty()) {
        return;
    }
    Text2D t;
    t.rect = frame.screenRect();
    t.text = text;
    t.size = fontSize * frame.pixelScale();
    t.color = tint.apply(color);
    t.align = alignment;
    t.valign = verticalAlignment;
    t.bold = bold;
    t.outline = outline;
    if (t.color.a > 0) {
        out.add(std::move(t));
    }
}

} // namespace tf
