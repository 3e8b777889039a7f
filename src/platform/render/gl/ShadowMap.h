#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/ShadowFrame.h"
#include "platform/render/gl/ShaderProgram.h"

namespace tf {

class GpuCache;
class MeshRenderer;
class RenderWorld;
struct RenderStats;

// The sun's depth image for one frame: opaque meshes drawn from the light into a depth
// texture that lit shaders compare against (hardware 2x2 filtering per lookup). Casters that
// have stood still for a while are drawn into a kept image, redrawn only when the covered area
// or one of them changes (moves, goes, comes, changes its mesh). The casters that move are
// drawn over a copy of it, which is mended each frame only where they were drawn before.
class ShadowMap {
public:
    // Frames a caster must keep its pose before it goes into the kept image.
    static constexpr std::uint32_t stillFrames = 30;

    explicit ShadowMap(GpuCache& cache) : cache_(cache) {}
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    bool init(std::string& error);
    // (Re)creates the depth textures; false when the context cannot render into one.
    bool resize(int size);
    int size() const { return size_; }
    unsigned texture() const { return frame_.depth; }
    void release();

    // Draws the casters the culling mask lets through; the bound framebuffer and viewport
    // are left as they were.
    void render(const RenderWorld& world, const ShadowFrame& frame, std::uint32_t cullingMask,
                RenderStats& stats);
    // How often the still casters have been drawn afresh.
    int stillRedraws() const { return stillRedraws_; }

private:
    struct Target {
        unsigned fbo = 0;
        unsigned depth = 0;
    };
    struct Caster {
        const MeshRenderer* renderer;
        Mat4 world;
    };
    // Texels x0..x1, y0..y1 (ends excluded).
    struct Rect {
        int x0, y0, x1, y1;
    };
    static bool make(Target& t, int size);
    static void free(Target& t);
    // Sorts this frame's casters into still_ and moving_; returns the still ones' key.
    std::uint64_t gather(const RenderWorld& world, const ShadowFrame& frame,
                         std::uint32_t cullingMask);
    void draw(const Target& into, const std::vector<Caster>& casters, bool clear,
              RenderStats& stats);
    // Puts the kept image back where the moving casters were drawn last frame.
    void restore(bool everywhere);
    // Where the moving casters land on the map, overlapping rectangles joined.
    void markMoving(const ShadowFrame& frame);

    GpuCache& cache_;
    ShaderProgram depthOnly_;
    int model_ = -1;
    Target frame_; // what the lit shaders read
    Target kept_;  // the still casters alone
    int size_ = 0;
    std::vector<Caster> still_;
    std::vector<Caster> moving_;
    std::vector<Rect> dirty_; // of the frame image, where it differs from the kept one
    bool keptValid_ = false;
    std::uint64_t keptKey_ = 0;
    Mat4 keptFrame_{0.0f};
    int stillRedraws_ = 0;
};

} // namespace tf
