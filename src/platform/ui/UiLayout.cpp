/*
 * Resolves UI objects to frames: a rect in canvas units plus the scale and offset that take it to
 * pixels. The root canvas gives the first frame and each child's frame is worked out from its
 * parent's, so frameOf finds the outermost canvas and then lays out every ancestor below it.
 * UiTint carries a widget's look, and then() combines nested ones.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace tf {

Color UiTint::apply(Color c) const
{
    if (grey > 0) {
        // The weights add up to 1, so greys keep their brightness; pure red at grey 1 becomes
        // 0.299 in each channel.
        const float lum = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        c.r += (lum - c.r) * grey;
        c.g += (lum - c.g) * grey;
        c.b += (lum - c.b) * grey;
    }
    return Color{c.r * multiply.r, c.g * multiply.g, c.b * multiply.b, c.a * multiply.a};
}

UiTint UiTint::then(const UiTint& inner) const
{
    UiTint t;
    t.multiply = Color{multiply.r * inner.multiply.r, multiply.g * inner.multiply.g,
                       multiply.b * inner.multiply.b, multiply.a * inner.multiply.a};
    // The stronger grey wins, so nested greyed widgets do not add up past 1.
    t.grey = std::max(grey, inner.grey);
    return t;
}

UiFrame UiLayout::canvasFrame(const Canvas& canvas, Vec2 screenSize)
{
    const float s = canvas.scaleFactor(static_cast<int>(screenSize.x),
                                       static_cast<int>(screenSize.y));
    UiFrame f;
    // A 2560x720 window at a scale of 1.41 makes a canvas about 1810 by 509 units.
    f.rect = Rect2D{0, 0, screenSize.x / s, screenSize.y / s};
    f.scale = Vec2(s);
    return f;
}

UiFrame UiLayout::childFrame(const UiFrame& parent, const GameObject& child, float extraScale)
{
    const Ref<RectTransform> rt = child.getComponent<RectTransform>();
    if (!rt) {
        // Without a RectTransform the object shares its parent's rect and scale, and its own scale
        // and extraScale have no effect. The parent's rotation is not passed on.
        UiFrame f = parent;
        f.rotation = 0;
        return f;
    }
    UiFrame f;
    f.rect = rt->rectIn(parent.rect);
    const Vec3 ls3 = child.transform().localScale();
    const Vec2 ls(ls3.x, ls3.y);
    if (rt->scalesContent && ls.x > 0 && ls.y > 0) {
        const Vec2 pivotAt = Vec2(f.rect.x, f.rect.y) + Vec2(f.rect.w, f.rect.h) * rt->pivot;
        // A 100 unit width at scale 2 is laid out as 50, which the scale below brings back to 100.
        // The check for a positive scale keeps zero out of this division.
        const Vec2 inner = Vec2(f.rect.w, f.rect.h) / ls;
        const Vec2 topLeft = pivotAt - inner * rt->pivot;
        f.rect = Rect2D{topLeft.x, topLeft.y, inner.x, inner.y};
    }
    const Vec2 corner(f.rect.x, f.rect.y);
    const Vec2 size(f.rect.w, f.rect.h);
    // A point p lands at offset + scale * p. With the pivot at 100 and an own scale of 2 in an
    // unscaled parent at 0, the offset becomes -100, so the pivot still lands at 100.
    const Vec2 pivotAt = corner + size * rt->pivot;
    // The own scale keeps the pivot in place; the look's scale keeps the centre in place, so
    // a pressed button shrinks evenly whatever its pivot.
    f.offset = parent.offset + parent.scale * (pivotAt * (Vec2(1) - ls));
    f.scale = parent.scale * ls;
    const Vec2 centre = corner + 0.5f * size;
    // Uses f.scale before extraScale goes into it; the other order would shift the centre.
    f.offset += f.scale * (centre * (1 - extraScale));
    f.scale *= extraScale;
    f.rotation = child.transform().localEulerAngles().z;
    return f;
}

const Canvas* UiLayout::rootCanvasOf(const GameObject& obj)
{
    const Canvas* found = nullptr;
    // Goes on to the top without stopping at a match, so the outermost canvas wins.
    for (const GameObject* o = &obj; o; o = o->parent()) {
        if (Ref<Canvas> c = o->getComponent<Canvas>()) {
            found = c.get();
        }
    }
    return found;
}

namespace {

// The frame of obj, laid out from the canvas down through its ancestors.
UiFrame frameBelow(const Canvas& canvas, const GameObject& obj, Vec2 screenSize)
{
    // Ends the recursion, so obj must be the canvas's object or lie below it. The canvas's own
    // RectTransform and local scale are not used.
    if (&obj == &canvas.gameObject()) {
        return UiLayout::canvasFrame(canvas, screenSize);
    }
    return UiLayout::childFrame(frameBelow(canvas, *obj.parent(), screenSize), obj);
}

} // namespace

bool UiLayout::frameOf(const GameObject& obj, Vec2 screenSize, UiFrame& out)
{
    const Canvas* canvas = rootCanvasOf(obj);
    if (!canvas) {
        return false;
    }
    out = frameBelow(*canvas, obj, screenSize);
    return true;
}

} // namespace tf
