#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/render/DrawList2D.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/gl/SceneRenderer.h"

namespace tf {

class CachedView;
class EdgeSmoothing;
class GpuCache;
class MultisampleTarget;
class OverlayRenderer;
class RenderTarget;
class ShadowMap;
class Vignette;

// The frame: the sun's shadow map, every enabled camera by depth into its viewport (through
// the vignette when its Vignette is on), all into a multisampled image when the quality asks
// for one (or an image whose edges are smoothed after), then the 2D overlay the app's hook
// fills. Needs a current OpenGL 3.3 or ES 3.0
// context for its whole life.
class Renderer {
public:
    using OverlayHook = std::function<void(DrawList2D&)>;

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Builds shaders and buffers; false with one line in error.
    bool init(std::string& error);
    // Chooses the quality; what the context cannot do is turned off with one line on log.
    void setQuality(const RenderQuality& wanted, std::ostream& log);
    const RenderQuality& quality() const { return quality_; }
    // What this context offers (for setQuality); needs the context current.
    static GpuCaps probeCaps();
    // Called each frame with a cleared list sized to the screen; draws it over the 3D view.
    void setOverlayHook(OverlayHook hook) { overlay_ = std::move(hook); }

    // Draws one frame into framebuffer (0: the window) of width x height pixels.
    void render(unsigned framebuffer, int width, int height);
    // Writes the frame just drawn in framebuffer as a PNG; false with one line in error.
    bool screenshot(unsigned framebuffer, int width, int height, const std::string& path,
                    std::string& error);
    const RenderStats& stats() const { return stats_; }
    // How many times a map-like camera's world was drawn into its kept image.
    int cachedViewRedraws() const;

private:
    unsigned sceneTarget(unsigned framebuffer, int width, int height);
    // Resolves or smooths the scene image into view; what fails is turned off and said once.
    void finishScene(unsigned view);
    // The image the cameras' output goes to: the window's framebuffer, or one of the view's
    // scaled size; sets width and height to its size.
    unsigned viewTarget(unsigned framebuffer, int& width, int& height);
    // Stretches the scaled view over the whole of framebuffer.
    void upscale(unsigned framebuffer, int width, int height);
    void renderShadows();
    void drawCamera(Camera& camera, unsigned target, int width, int height);
    void applyVignette(const Vignette& vignette, unsigned target, const PixelRect& vp, int width,
                       int height);

    std::unique_ptr<GpuCache> cache_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<OverlayRenderer> overlayRenderer_;
    std::unique_ptr<RenderTarget> postTarget_;
    std::unique_ptr<RenderTarget> scaledView_;
    std::unique_ptr<MultisampleTarget> msaa_;
    std::unique_ptr<ShadowMap> shadowMap_;
    std::unique_ptr<EdgeSmoothing> smoothing_;
    std::unique_ptr<CachedView> cachedView_;
    RenderQuality quality_ = RenderQuality::forLevel(QualityLevel::Low);
    std::ostream* log_ = nullptr;
    bool sceneImageRefused_ = false;
    bool drewWorld_ = false;
    ShaderProgram vignette_;
    ShaderProgram upscale_;
    unsigned emptyVao_ = 0;
    OverlayHook overlay_;
    DrawList2D list_;
    RenderStats stats_;
};

} // namespace tf
