#pragma once

#include <cstdint>
#include <string>

#include "platform/render/ShadowFrame.h"
#include "platform/render/gl/ShaderProgram.h"

namespace tf {

class GpuCache;
class RenderWorld;
struct RenderStats;

// The sun's depth image for one frame: opaque meshes drawn from the light into a depth
// texture that lit shaders compare against (hardware 2x2 filtering per lookup).
class ShadowMap {
public:
    explicit ShadowMap(GpuCache& cache) : cache_(cache) {}
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    bool init(std::string& error);
    // (Re)creates the depth texture; false when the context cannot render into one.
    bool resize(int size);
    int size() const { return size_; }
    unsigned texture() const { return depth_; }
    void release();

    // Draws the casters the culling mask lets through; the bound framebuffer and viewport
    // are left as they were.
    void render(const RenderWorld& world, const ShadowFrame& frame, std::uint32_t cullingMask,
                RenderStats& stats);

private:
    GpuCache& cache_;
    ShaderProgram depthOnly_;
    int model_ = -1;
    unsigned fbo_ = 0;
    unsigned depth_ = 0;
    int size_ = 0;
};

} // namespace tf
