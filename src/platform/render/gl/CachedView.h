#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/gl/RenderTarget.h"
#include "platform/render/gl/ShaderProgram.h"

namespace tf {

class SceneRenderer;
struct RenderStats;

// Draws an orthographic camera whose world changes slowly (a map looking down on streets)
// from an image of that world, a margin wider than the view, redrawn only every
// Camera::worldFrames frames and shifted by whole pixels to where the camera is now; the
// camera's live layers (its markers) are drawn over it fresh each frame. The image is redrawn
// at once when the camera moved past the margin, turned or zoomed, when its viewport changed
// size and when its owner says the world changed.
class CachedView {
public:
    explicit CachedView(SceneRenderer& scene) : scene_(scene) {}
    ~CachedView();
    CachedView(const CachedView&) = delete;
    CachedView& operator=(const CachedView&) = delete;

    bool init(std::string& error);
    static bool wanted(const Camera& camera);
    // Draws the camera into vp of target; false when no image can be had (then the caller
    // draws it whole).
    bool draw(Camera& camera, unsigned target, const PixelRect& vp, RenderStats& stats);
    // Forgets the image (a new quality, a lost context).
    void release();
    // How many times the world was drawn into the image.
    int redraws() const { return redraws_; }

private:
    // The image's pixels the view is off its centre by; false when past the margin.
    bool offset(const Camera& camera, int& dx, int& dy) const;
    bool stale(const Camera& camera, const PixelRect& vp) const;
    bool redraw(Camera& camera, const PixelRect& vp, RenderStats& stats);
    void show(unsigned target, const PixelRect& vp, int dx, int dy);

    SceneRenderer& scene_;
    RenderTarget image_;
    ShaderProgram copy_;
    unsigned emptyVao_ = 0;
    int redraws_ = 0;
    // What the image holds.
    const Camera* camera_ = nullptr;
    Vec3 position_{0};
    Quat rotation_{1, 0, 0, 0};
    float size_ = 0;
    int width_ = 0, height_ = 0; // of the viewport
    int margin_ = 0;             // pixels each side
    int age_ = 0;                // frames shown
    int version_ = 0;
};

} // namespace tf
