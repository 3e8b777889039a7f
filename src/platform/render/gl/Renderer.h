#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/render/DrawList2D.h"
#include "platform/render/gl/SceneRenderer.h"

namespace tf {

class GpuCache;
class OverlayRenderer;
class RenderTarget;
class Vignette;

// The frame: every enabled camera by depth into its viewport (through an offscreen image and
// the vignette when its Vignette is on), then the 2D overlay the app's hook fills. Needs a
// current OpenGL 3.3 context for its whole life.
class Renderer {
public:
    using OverlayHook = std::function<void(DrawList2D&)>;

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Builds shaders and buffers; false with one line in error.
    bool init(std::string& error);
    // Called each frame with a cleared list sized to the screen; draws it over the 3D view.
    void setOverlayHook(OverlayHook hook) { overlay_ = std::move(hook); }

    // Draws one frame into framebuffer (0: the window) of width x height pixels.
    void render(unsigned framebuffer, int width, int height);
    // Writes the frame just drawn in framebuffer as a PNG; false with one line in error.
    bool screenshot(unsigned framebuffer, int width, int height, const std::string& path,
                    std::string& error);
    const RenderStats& stats() const { return stats_; }

private:
    void drawCamera(Camera& camera, unsigned framebuffer, int width, int height);
    void drawThroughVignette(Camera& camera, const Vignette& vignette, unsigned framebuffer,
                             const PixelRect& vp);

    std::unique_ptr<GpuCache> cache_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<OverlayRenderer> overlayRenderer_;
    std::unique_ptr<RenderTarget> postTarget_;
    ShaderProgram vignette_;
    unsigned emptyVao_ = 0;
    OverlayHook overlay_;
    DrawList2D list_;
    RenderStats stats_;
};

} // namespace tf
