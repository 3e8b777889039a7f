#pragma once

#include "platform/anim/Tintable.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/DrawList2D.h"

namespace tf {

// Places a UI object inside its parent's rectangle (or the canvas). Canvas units, origin at the
// top left, y down: anchor (0, 0) is the parent's top-left corner, (1, 1) its bottom-right.
//
// The anchors mark a region of the parent; sizeDelta is added to that region's size, and the
// pivot (0..1 of the object's own rect) sits at the anchors' pivot point plus anchoredPosition.
// With equal anchors the object has a fixed size (sizeDelta) at an offset from one parent
// point; with anchors (0,0)-(1,1) and a zero sizeDelta it fills its parent. The Transform's
// local scale scales the object and its children about the pivot; its z rotation turns the
// object's own graphic about its centre (children are laid out unrotated).
// Slide tweens move its anchoredPosition.
class RectTransform final : public Component, public Slidable {
public:
    RectTransform() = default;

    Vec2 slidePosition() const override { return anchoredPosition; }
    void setSlidePosition(const Vec2& p) override { anchoredPosition = p; }

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition{0, 0};
    // With it set, the object's own scale zooms what is inside instead of the object: its rect
    // is its usual one divided by the scale (about the pivot), so once scaled it covers the same
    // screen area and its children come out that much larger. A whole HUD grows this way while
    // its corner-anchored parts stay in their corners.
    bool scalesContent = false;

    // Fixed size at an offset from one anchor point.
    void place(Vec2 anchor, Vec2 size, Vec2 position = Vec2(0), Vec2 pivotPoint = Vec2(0.5f));
    // Stretches over the parent with insets (left, top) and (right, bottom) in canvas units.
    void stretch(Vec2 insetMin = Vec2(0), Vec2 insetMax = Vec2(0));

    // This object's rect in its parent's space, given the parent's rect.
    Rect2D rectIn(const Rect2D& parent) const;

    // Where the object is on a screen of the given size (the UI's current size when omitted);
    // an object not under a canvas gets an empty rect.
    Rect2D screenRect() const;
    Rect2D screenRect(int screenWidth, int screenHeight) const;
};

} // namespace tf
