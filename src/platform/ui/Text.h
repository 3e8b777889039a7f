#pragma once

#include <string>

#include "platform/render/DrawList2D.h"
#include "platform/ui/Graphic.h"

namespace tf {

// A line or lines of text laid out inside the object's rect by the renderer. Unlike images,
// texts do not catch pointers unless raycastTarget is set, so labels over the 3D view let
// touches through.
class Text final : public Graphic {
public:
    Text() { raycastTarget = false; }
    explicit Text(std::string initial) : text(std::move(initial)) { raycastTarget = false; }

    std::string text;
    float fontSize = 24; // canvas units
    TextAlign alignment = TextAlign::Left;
    TextVAlign verticalAlignment = TextVAlign::Middle;
    bool bold = false;
    bool outline = false;

    void draw(DrawList2D& out, const UiFrame& frame, const UiTint& tint) const override;
};

} // namespace tf
