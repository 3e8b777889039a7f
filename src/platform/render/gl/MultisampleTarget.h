#pragma once

namespace tf {

// A multisampled framebuffer (RGBA8 colour and depth renderbuffers) the 3D view is drawn into
// and then resolved, so edges are smoothed on every context that offers samples.
class MultisampleTarget {
public:
    MultisampleTarget() = default;
    ~MultisampleTarget();
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;

    // (Re)creates the buffers when the size or sample count changes; false if refused.
    bool resize(int width, int height, int samples);
    unsigned framebuffer() const { return fbo_; }
    // Copies the colour into framebuffer, averaging the samples; false if the driver refused
    // (as a phone whose window is not RGBA8 may).
    bool resolveInto(unsigned framebuffer);
    void release();

private:
    unsigned fbo_ = 0;
    unsigned color_ = 0;
    unsigned depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    int samples_ = 0;
    bool verified_ = false;
};

} // namespace tf
