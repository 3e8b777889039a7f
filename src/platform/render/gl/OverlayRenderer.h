#pragma once

#include <string>
#include <vector>

#include "platform/render/DrawList2D.h"
#include "platform/render/gl/ShaderProgram.h"
#include "platform/render/gl/TextAtlas.h"

namespace tf {

class GpuCache;

// Draws a DrawList2D over the finished 3D image, in order: quads (colour, texture, fills and
// rounded corners done per pixel, rotation) and text (glyph atlas, alignment, outline).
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
    void drawQuad(const Quad2D& q, int& drawCalls);
    void drawText(const Text2D& t, float scale, int& drawCalls);
    void emitText(const Text2D& t, int pixelSize, int outline);

    GpuCache& cache_;
    ShaderProgram quad_;
    ShaderProgram text_;
    TextAtlas atlas_;
    std::string textError_;
    unsigned quadVao_ = 0, quadBuffer_ = 0;
    unsigned textVao_ = 0, textBuffer_ = 0;
    std::vector<float> textVertices_;
    Vec2 screen_{1, 1};
    Vec2 scale_{1, 1};
};

} // namespace tf
