#pragma once

#include <memory>
#include <string>

#include "platform/render/gl/ShaderProgram.h"

namespace tf {

class RenderTarget;

// Smooths the edges of a finished 3D view in one pass: each pixel looks at the brightness
// around it and, across an edge, blends with its neighbours along the edge. One texture read
// per pixel and tap instead of a multisampled image, for a processor that rasterises.
class EdgeSmoothing {
public:
    EdgeSmoothing();
    ~EdgeSmoothing();
    EdgeSmoothing(const EdgeSmoothing&) = delete;
    EdgeSmoothing& operator=(const EdgeSmoothing&) = delete;

    bool init(std::string& error);
    // The image the view is drawn into, made width x height; 0 when the driver refuses one.
    unsigned target(int width, int height);
    // Draws the smoothed image into framebuffer, which has the image's size.
    void drawInto(unsigned framebuffer);
    void release();

private:
    std::unique_ptr<RenderTarget> image_;
    ShaderProgram program_;
    unsigned emptyVao_ = 0;
};

} // namespace tf
