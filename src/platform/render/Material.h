#pragma once

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace tf {

// How a surface is shaded: a base colour (times an optional texture), lit by the sun and the
// ambient light, plus an emission colour that ignores lighting.
struct Material {
    Color color{1, 1, 1, 1};
    TexturePtr texture; // null: the colour alone
    Vec2 textureOffset{0, 0};
    Vec2 textureScale{1, 1};    // uv = mesh uv * scale + offset
    Color emission{0, 0, 0, 1}; // added after lighting; rgb only
    bool transparent = false;   // blended with color.a, drawn back to front
    bool unlit = false;         // colour and texture as they are (markers, flashes)
    float specular = 0.12f;     // strength of the sun's highlight
    bool seeThrough = false;    // opens where it hides the chase camera's tank (scenery)
};

} // namespace tf
