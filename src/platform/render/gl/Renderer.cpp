#include "platform/render/gl/Renderer.h"

#include <epoxy/gl.h>

#include "platform/core/GameObject.h"
#include "platform/render/PngWriter.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Vignette.h"
#include "platform/render/gl/GpuCache.h"
#include "platform/render/gl/OverlayRenderer.h"
#include "platform/render/gl/RenderTarget.h"
#include "platform/render/gl/Shaders.h"

namespace tf {

Renderer::Renderer()
    : cache_(std::make_unique<GpuCache>()),
      scene_(std::make_unique<SceneRenderer>(*cache_)),
      overlayRenderer_(std::make_unique<OverlayRenderer>(*cache_)),
      postTarget_(std::make_unique<RenderTarget>())
{
}

Renderer::~Renderer()
{
    glDeleteVertexArrays(1, &emptyVao_);
}

bool Renderer::init(std::string& error)
{
    if (!scene_->init(error) || !overlayRenderer_->init(error) ||
        !vignette_.build("vignette", shaders::skyVertex, shaders::vignetteFragment, error)) {
        return false;
    }
    glGenVertexArrays(1, &emptyVao_);
    return true;
}

void Renderer::render(unsigned framebuffer, int width, int height)
{
    stats_ = RenderStats{};
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (RenderWorld* world = RenderWorld::find()) {
        for (Camera* camera : world->camerasByDepth()) {
            drawCamera(*camera, framebuffer, width, height);
        }
    }
    if (overlay_) {
        list_.clear();
        list_.screenWidth = width;
        list_.screenHeight = height;
        overlay_(list_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        overlayRenderer_->draw(list_, width, height, stats_.drawCalls);
    }
    cache_->collect();
}

void Renderer::drawCamera(Camera& camera, unsigned framebuffer, int width, int height)
{
    const PixelRect vp = camera.pixelRect(width, height);
    const Ref<Vignette> vignette = camera.gameObject().getComponent<Vignette>();
    if (vignette && vignette->enabled() && postTarget_->resize(vp.w, vp.h)) {
        drawThroughVignette(camera, *vignette, framebuffer, vp);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    scene_->draw(camera, vp, stats_);
}

void Renderer::drawThroughVignette(Camera& camera, const Vignette& v, unsigned framebuffer,
                                   const PixelRect& vp)
{
    // Start from what lies under the viewport, so depth-only cameras still overlay it.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, postTarget_->framebuffer());
    glBlitFramebuffer(vp.x, vp.y, vp.x + vp.w, vp.y + vp.h, 0, 0, vp.w, vp.h, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, postTarget_->framebuffer());
    scene_->draw(camera, PixelRect{0, 0, vp.w, vp.h}, stats_);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(vp.x, vp.y, vp.w, vp.h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    vignette_.use();
    vignette_.set("uScene", 0);
    vignette_.set("uIntensity", v.intensity);
    vignette_.set("uSmoothness", v.smoothness);
    vignette_.set("uRoundness", v.roundness);
    vignette_.set("uAberration", v.chromaticAberration);
    vignette_.set("uAspect", static_cast<float>(vp.w) / static_cast<float>(vp.h));
    vignette_.set("uColor", Vec3(v.color.r, v.color.g, v.color.b));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, postTarget_->colorTexture());
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++stats_.drawCalls;
}

bool Renderer::screenshot(unsigned framebuffer, int width, int height, const std::string& path,
                          std::string& error)
{
    const std::vector<std::uint8_t> px = readPixels(framebuffer, width, height);
    return writePng(path, width, height, px, true, error);
}

} // namespace tf
