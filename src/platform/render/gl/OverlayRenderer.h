#pragma once

#include <string>
#include <vector>

#include "platform/render/DrawList2D.h"
#include "platform/render/gl/ShaderProgram.h"
#include "platform/render/gl/TextAtlas.h"

namespace tf {

class GpuCache;

// Draws a DrawList2D over the finished 3D image, in order: quads (colour, texture, fills and
// rounded corners done per pixel, rotation) and text (glyph atlas, alignment, outline). The
// items go into one vertex buffer, drawn in as few draws as the quads' textures allow: a run
// of items is one draw until a quad with another texture comes.
class OverlayRenderer {
public:
    explicit OverlayRenderer(GpuCache& cache) : cache_(cache) {}
    ~OverlayRenderer();
    OverlayRenderer(const OverlayRenderer&) = delete;
    OverlayRenderer& operator=(const OverlayRenderer&) = delete;

    // Text is optional: without the fonts, init logs why in textError and quads still draw.
    bool init(std::string& error);
    const std::string& textError() const { return textError_; }
    // Draws onto the bound framebuffer, whose size is width x height pixels; the list's own
    // screen size (when set) is stretched to it.
    void draw(const DrawList2D& list, int width, int height, int& drawCalls);

private:
    bool drawn(const Quad2D& q) const;
    bool drawn(const Text2D& t) const;
    // Appends the item's corners; false when it needs another texture than the run's.
    bool emit(const DrawList2D::Item& item);
    void emitQuad(const Quad2D& q);
    void emitText(const Text2D& t);
    void emitGlyphs(const Text2D& t, int pixelSize, int outline, const Color& color);
    void corner(Vec2 pixel, Vec2 uv, Vec2 local, const Color& color, Vec2 size, const Vec4& style,
                float radius);
    void flush(int& drawCalls);

    GpuCache& cache_;
    ShaderProgram program_;
    TextAtlas atlas_;
    std::string textError_;
    unsigned vao_ = 0, buffer_ = 0;
    std::vector<float> vertices_;
    TexturePtr runTexture_; // the texture of the run being laid out
    bool runTextured_ = false;
    Vec2 screen_{1, 1};
    Vec2 scale_{1, 1};
};

} // namespace tf
