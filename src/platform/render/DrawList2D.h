#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace tf {

// Screen rectangle in pixels, origin at the top left of the window, y down.
struct Rect2D {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(float px, float py) const
    {
        return px >= x && px < x + w && py >= y && py < y + h;
    }
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// A coloured, optionally textured, optionally partly filled rectangle.
struct Quad2D {
    Rect2D rect;
    Color color{1, 1, 1, 1};
    TexturePtr texture;  // null: flat colour
    Vec4 uv{0, 0, 1, 1}; // u0, v0, u1, v1 (v0 at the top)
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;      // 0..1 of the fill method
    int fillOrigin = 0;        // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top;
                               // Radial360: 0 top, clockwise
    float rotationDegrees = 0; // about the rect's centre, clockwise on screen
    float cornerRadius = 0;    // pixels; rounded rectangles and, at w/2, circles
};

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

// A line (or several, split on '\n') of text laid out inside rect.
struct Text2D {
    Rect2D rect;
    std::string text; // UTF-8
    float size = 24;  // pixel height of the font
    Color color{1, 1, 1, 1};
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Middle;
    bool bold = false;
    bool outline = false; // dark outline for text over the 3D view
};

// Everything drawn over the 3D view in one frame, back to front.
struct DrawList2D {
    using Item = std::variant<Quad2D, Text2D>;
    std::vector<Item> items;
    int screenWidth = 0;
    int screenHeight = 0;

    void add(Quad2D q) { items.emplace_back(std::move(q)); }
    void add(Text2D t) { items.emplace_back(std::move(t)); }
    void clear() { items.clear(); }
};

} // namespace tf
