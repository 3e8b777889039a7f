#pragma once

#include <algorithm>

#include "platform/core/Math.h"
#include "platform/render/DrawList2D.h"

namespace tf {

class Canvas;
class GameObject;

// How one UI object's rect maps to the screen: screen = offset + scale * local.
struct UiFrame {
    Rect2D rect;        // the object's rect in its own (canvas unit) space
    Vec2 offset{0, 0};  // pixels
    Vec2 scale{1, 1};   // pixels per canvas unit, including the scales of the object's chain
    float rotation = 0; // degrees, clockwise on screen; the object's own z rotation

    Rect2D screenRect() const
    {
        return Rect2D{offset.x + scale.x * rect.x, offset.y + scale.y * rect.y, scale.x * rect.w,
                      scale.y * rect.h};
    }
    // Pixels per canvas unit for sizes that do not stretch (font size, corner radius).
    float pixelScale() const { return std::min(scale.x, scale.y); }
};

// A colour change applied to a widget's graphics and its children (pressed, disabled).
struct UiTint {
    Color multiply{1, 1, 1, 1};
    float grey = 0; // 0 keeps the colour, 1 replaces it by its luminance

    Color apply(Color c) const;
    UiTint then(const UiTint& inner) const;
};

// Layout of UI trees: canvases fill the screen, RectTransforms nest inside them.
class UiLayout {
public:
    static UiFrame canvasFrame(const Canvas& canvas, Vec2 screenSize);
    // The frame of child inside its parent's frame. An object without a RectTransform fills
    // its parent. extraScale multiplies the object's own scale (a pressed button shrinking).
    static UiFrame childFrame(const UiFrame& parent, const GameObject& child, float extraScale = 1);
    // The frame of obj under its root canvas; false when obj is not under a canvas.
    static bool frameOf(const GameObject& obj, Vec2 screenSize, UiFrame& out);
    // The outermost canvas on obj or above it, if any.
    static const Canvas* rootCanvasOf(const GameObject& obj);
};

} // namespace tf
