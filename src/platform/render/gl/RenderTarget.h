#pragma once

#include <cstdint>
#include <vector>

namespace tf {

// An offscreen framebuffer: RGBA8 colour (sampleable) and a depth buffer.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // (Re)creates the buffers when the size changes; false if the driver refuses.
    bool resize(int width, int height);
    unsigned framebuffer() const { return fbo_; }
    unsigned colorTexture() const { return color_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void release();

private:
    unsigned fbo_ = 0;
    unsigned color_ = 0;
    unsigned depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

// Reads the bound read framebuffer's pixels, bottom row first, alpha forced to opaque.
std::vector<std::uint8_t> readPixels(unsigned framebuffer, int width, int height);

} // namespace tf
