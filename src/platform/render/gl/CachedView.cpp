/*
 * Shows a slowly changing orthographic world from a stored image and draws the live layers over
 * it. Each draw first checks whether the image is stale and redraws it if so, then copies it to
 * the target shifted by the camera's movement, and last renders the live layers on top. The
 * recorded camera state describes the image, so it is updated only after a successful redraw.
 * init() must succeed before the first draw.
 */
#include "platform/render/gl/CachedView.h"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>

#include "platform/core/GameObject.h"
#include "platform/render/gl/SceneRenderer.h"
#include "platform/render/gl/Shaders.h"

namespace tf {

namespace {

// Camera settings changed for one draw and put back after it.
struct CameraOverride {
    // The destructor restores the settings on every way out of the scope, so the caller's camera
    // comes back unchanged.
    explicit CameraOverride(Camera& c)
        : camera(c), size(c.orthographicSize), mask(c.cullingMask), clear(c.clearFlags)
    {
    }
    ~CameraOverride()
    {
        camera.orthographicSize = size;
        camera.cullingMask = mask;
        camera.clearFlags = clear;
    }
    Camera& camera;
    float size;
    std::uint32_t mask;
    Camera::ClearFlags clear;
};

} // namespace

CachedView::~CachedView()
{
    glDeleteVertexArrays(1, &emptyVao_);
}

bool CachedView::init(std::string& error)
{
    if (!copy_.build("cached view", shaders::skyVertex, shaders::imageCopyFragment, error)) {
        return false;
    }
    glGenVertexArrays(1, &emptyVao_);
    return true;
}

bool CachedView::wanted(const Camera& camera)
{
    // With worldFrames at 1 the image would be redrawn every frame and save nothing.
    return camera.orthographic && camera.worldFrames > 1;
}

void CachedView::release()
{
    image_.release();
    // No camera matches null, so the next draw finds the image stale and makes a new one.
    camera_ = nullptr;
}

bool CachedView::offset(const Camera& camera, int& dx, int& dy) const
{
    // The view is 2 * size_ units high: size 50 over 720 pixels gives 0.139 units per pixel, so a
    // move of 10 units is 72 pixels.
    const float unitsPerPixel = 2 * size_ / static_cast<float>(height_);
    const Vec3 moved = camera.position() - position_;
    const Quat turn = camera.transform().rotation();
    dx = static_cast<int>(std::lround(glm::dot(moved, turn * Vec3(1, 0, 0)) / unitsPerPixel));
    dy = static_cast<int>(std::lround(glm::dot(moved, turn * Vec3(0, 1, 0)) / unitsPerPixel));
    return std::abs(dx) <= margin_ && std::abs(dy) <= margin_;
}

bool CachedView::stale(const Camera& camera, const PixelRect& vp) const
{
    int dx = 0, dy = 0;
    // offset() comes last because it divides by height_, which is 0 until the first redraw. The
    // absolute dot product treats q and -q as the same turn, and the limit lets through about half
    // a degree. With worldFrames at 4, an image serves four frames before its age expires it.
    return camera_ != &camera || vp.w != width_ || vp.h != height_ ||
           camera.orthographicSize != size_ || age_ >= camera.worldFrames ||
           version_ != camera.worldVersion() ||
           std::abs(glm::dot(camera.transform().rotation(), rotation_)) < 0.99999f ||
           !offset(camera, dx, dy);
}

bool CachedView::redraw(Camera& camera, const PixelRect& vp, RenderStats& stats)
{
    // A 720 pixel high viewport gets 60 extra pixels on each side; small ones get at least 8.
    const int margin = std::max(8, vp.h / 12);
    if (!image_.resize(vp.w + 2 * margin, vp.h + 2 * margin)) {
        release();
        return false;
    }
    {
        // The same pixels per unit over the wider image, without the live layers.
        CameraOverride keep(camera);
        // For size 50 and height 720 the image is 840 high and the size becomes 58.3, which keeps
        // the scale so that the copy needs no resampling.
        camera.orthographicSize = keep.size * static_cast<float>(image_.height()) /
                                  static_cast<float>(vp.h);
        camera.cullingMask &= ~camera.liveLayers;
        glBindFramebuffer(GL_FRAMEBUFFER, image_.framebuffer());
        scene_.draw(camera, PixelRect{0, 0, image_.width(), image_.height()}, stats);
    }
    camera_ = &camera;
    position_ = camera.position();
    rotation_ = camera.transform().rotation();
    // Read after the override has ended, so this is the camera's own size, the one stale()
    // compares with.
    size_ = camera.orthographicSize;
    width_ = vp.w;
    height_ = vp.h;
    margin_ = margin;
    age_ = 0;
    version_ = camera.worldVersion();
    ++redraws_;
    return true;
}

void CachedView::show(unsigned target, const PixelRect& vp, int dx, int dy)
{
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(vp.x, vp.y, vp.w, vp.h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    copy_.use();
    copy_.set("uImage", 0);
    // Image texel = window pixel - the viewport's corner + the margin + the camera's shift.
    copy_.set("uShift", Vec2(static_cast<float>(margin_ + dx - vp.x),
                             static_cast<float>(margin_ + dy - vp.y)));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, image_.colorTexture());
    glBindVertexArray(emptyVao_);
    // The vertex array has no attributes, so the vertex shader has to make the triangle's corners
    // itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
}

bool CachedView::draw(Camera& camera, unsigned target, const PixelRect& vp, RenderStats& stats)
{
    if (stale(camera, vp) && !redraw(camera, vp, stats)) {
        return false;
    }
    int dx = 0, dy = 0;
    // The result can be ignored: either stale() has just found the shift within the margin or a
    // redraw has made it zero.
    offset(camera, dx, dy);
    show(target, vp, dx, dy);
    ++age_;
    ++stats.drawCalls;
    CameraOverride keep(camera);
    // Clearing depth alone keeps the copied image as the background and lets the live layers draw
    // over it.
    camera.clearFlags = Camera::ClearFlags::DepthOnly;
    camera.cullingMask &= camera.liveLayers;
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    scene_.draw(camera, vp, stats);
    return true;
}

} // namespace tf
