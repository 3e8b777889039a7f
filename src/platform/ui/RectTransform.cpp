/*
 * Sets up anchors for the two common placements and resolves them to a rect, either within a given
 * parent or, through UiLayout's walk down from the canvas, on the screen.
 */
#include "platform/ui/RectTransform.h"

#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

namespace tf {

void RectTransform::place(Vec2 anchor, Vec2 size, Vec2 position, Vec2 pivotPoint)
{
    anchorMin = anchor;
    anchorMax = anchor;
    sizeDelta = size;
    anchoredPosition = position;
    pivot = pivotPoint;
}

void RectTransform::stretch(Vec2 insetMin, Vec2 insetMax)
{
    anchorMin = Vec2(0);
    anchorMax = Vec2(1);
    pivot = Vec2(0.5f);
    // In a parent 200 wide, insets of 10 and 30 give a sizeDelta of -40 and a position of -10. The
    // width is then 160 and the pivot sits at 90, so the rect runs from 10 to 170.
    sizeDelta = -(insetMin + insetMax);
    anchoredPosition = 0.5f * (insetMin - insetMax);
}

Rect2D RectTransform::rectIn(const Rect2D& parent) const
{
    const Vec2 origin(parent.x, parent.y);
    const Vec2 size(parent.w, parent.h);
    const Vec2 lo = origin + anchorMin * size;
    const Vec2 hi = origin + anchorMax * size;
    // With equal anchors hi - lo is zero, which leaves sizeDelta as the whole size.
    const Vec2 own = (hi - lo) + sizeDelta;
    const Vec2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition;
    const Vec2 topLeft = pivotAt - own * pivot;
    return Rect2D{topLeft.x, topLeft.y, own.x, own.y};
}

Rect2D RectTransform::screenRect() const
{
    const Vec2 size = UiSystem::get().screenSize();
    return screenRect(static_cast<int>(size.x), static_cast<int>(size.y));
}

Rect2D RectTransform::screenRect(int screenWidth, int screenHeight) const
{
    UiFrame frame;
    if (!UiLayout::frameOf(gameObject(), Vec2(screenWidth, screenHeight), frame)) {
        return {};
    }
    return frame.screenRect();
}

} // namespace tf
