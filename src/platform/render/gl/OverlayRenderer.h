#pragma once

#include <string>
#include <vector>

#include "platform/render/DrawList2D.h"
#include "platform/render/gl/OverlayAtlas.h"
#include "platform/render/gl/OverlayBatches.h"
#include "platform/render/gl/ShaderProgram.h"
#include "platform/render/gl/TextAtlas.h"

namespace tf {

class GpuCache;

// Draws a DrawList2D over the finished 3D image, in order: quads (colour, texture, fills,
// rounded corners, rotation) and text (outlined or not). Glyphs and small pictures share one
// atlas and everything goes into one vertex buffer; a flat quad's pixels read no texture at
// all, and fills are cut as geometry, so each pixel pays only for what it shows. Items that do
// not overlap are grouped by kind, so a HUD is a draw or two.
class OverlayRenderer {
public:
    explicit OverlayRenderer(GpuCache& cache) : cache_(cache), text_(atlas_) {}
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
    // Lays an item out into the batches; false when the atlas ran out of room (unless
    // squeeze, which leaves out what does not fit).
    bool emit(const DrawList2D::Item& item, bool squeeze);
    bool emitQuad(const Quad2D& q, bool squeeze);
    bool emitText(const Text2D& t, bool squeeze);
    bool emitGlyphs(const Text2D& t, int pixelSize, int outline, const Color& color, bool squeeze);
    // The texture a quad samples and its uv rect there; false when the atlas is full.
    bool source(const Quad2D& q, bool squeeze, OverlayBatches::Kind& kind, Vec4& uv);
    // Fan of a convex outline given in the quad's own 0..1 square.
    void outline(const Quad2D& q, const Vec4& uv, const Vec2* local, int count);
    // Draws what is laid out so far and empties the batches.
    void submit(int& drawCalls);

    GpuCache& cache_;
    ShaderProgram flat_, textured_;
    OverlayAtlas atlas_;
    TextAtlas text_;
    OverlayBatches batches_;
    std::vector<float> vertices_;
    std::vector<OverlayBatches::Range> ranges_;
    std::string textError_;
    unsigned vao_ = 0, buffer_ = 0;
    Vec2 screen_{1, 1};
    Vec2 scale_{1, 1};
};

} // namespace tf
