/*
 * Runs the whole frame: shadows, cameras, resolve or smoothing, upscaling, then the overlay at
 * full size. viewTarget and sceneTarget each return either an image of their own or the
 * framebuffer they were given, and render compares these names to see which later steps are
 * needed. When the context refuses a feature, the refusal is noted in quality_ or
 * sceneImageRefused_ and drawing goes on without it until setQuality is called again. init must
 * succeed before the first render.
 */
#include "platform/render/gl/Renderer.h"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>

#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/PngWriter.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Vignette.h"
#include "platform/render/gl/CachedView.h"
#include "platform/render/gl/EdgeSmoothing.h"
#include "platform/render/gl/GpuCache.h"
#include "platform/render/gl/MultisampleTarget.h"
#include "platform/render/gl/OverlayRenderer.h"
#include "platform/render/gl/RenderTarget.h"
#include "platform/render/gl/Shaders.h"
#include "platform/render/gl/ShadowMap.h"

namespace tf {

namespace {

// The shadowed area: a square this many units each way from a focus this far ahead of the
// main camera, enough for the chase view's tank and the street before it. It moves in steps
// this long, so the casters that stand still are drawn afresh only now and then; the focus
// strays up to half a step from the centre, which the fade at the area's edge hides.
constexpr float shadowStep = 8.0f;
constexpr float shadowRadius = 48.0f;
constexpr float shadowAhead = 26.0f;

} // namespace

// cache_ is declared before the parts that are handed a reference to it, and scene_ before
// cachedView_. Members are destroyed in reverse order, so each outlives its users; keep that order
// in the header.
Renderer::Renderer()
    : cache_(std::make_unique<GpuCache>()),
      scene_(std::make_unique<SceneRenderer>(*cache_)),
      overlayRenderer_(std::make_unique<OverlayRenderer>(*cache_)),
      postTarget_(std::make_unique<RenderTarget>()),
      scaledView_(std::make_unique<RenderTarget>()),
      msaa_(std::make_unique<MultisampleTarget>()),
      shadowMap_(std::make_unique<ShadowMap>(*cache_)),
      smoothing_(std::make_unique<EdgeSmoothing>()),
      cachedView_(std::make_unique<CachedView>(*scene_))
{
}

Renderer::~Renderer()
{
    glDeleteVertexArrays(1, &emptyVao_);
}

bool Renderer::init(std::string& error)
{
    if (!scene_->init(error) || !overlayRenderer_->init(error) || !shadowMap_->init(error) ||
        !smoothing_->init(error) || !cachedView_->init(error) ||
        !vignette_.build("vignette", shaders::skyVertex, shaders::vignetteFragment, error) ||
        !upscale_.build("upscale", shaders::skyVertex, shaders::upscaleFragment, error)) {
        return false;
    }
    // Core profile GL refuses to draw without a vertex array bound, even when the draw reads no
    // attributes, as the full-screen passes here do.
    glGenVertexArrays(1, &emptyVao_);
    return true;
}

GpuCaps Renderer::probeCaps()
{
    GpuCaps caps;
    GLint samples = 0;
    GLint size = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &samples);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    caps.maxSamples = samples;
    caps.maxTextureSize = size;
    // glGetString returns null on failure; the name then becomes empty and the context counts as
    // hardware.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name ? name : "";
    // These are the names of Mesa's software rasterisers.
    caps.software = renderer.find("llvmpipe") != std::string::npos ||
                    renderer.find("softpipe") != std::string::npos;
    // Depth textures are tried for real when the shadow map is made (setQuality).
    caps.depthTextures = true;
    return caps;
}

void Renderer::setQuality(const RenderQuality& wanted, std::ostream& log)
{
    // The stream is kept by pointer because refusals are found and logged while frames are drawn,
    // so it must outlive this renderer's use of it.
    log_ = &log;
    quality_ = wanted.fittedTo(probeCaps(), log);
    // If the depth texture cannot be made, the quality is fitted again to caps without depth
    // textures, so this takes the same path as a context known to lack them.
    if (quality_.shadows() && !shadowMap_->resize(quality_.shadowMapSize)) {
        GpuCaps none = probeCaps();
        none.depthTextures = false;
        quality_ = quality_.fittedTo(none, log);
    }
    std::string error;
    if (!scene_->setShadowTaps(quality_.shadows() ? quality_.shadowTaps : 0, error)) {
        log << "treadfall: shadows are off: " << error << "\n";
        // Clearing both values makes quality() report what is really drawn and lets the check
        // below free the shadow map.
        quality_.shadowMapSize = quality_.shadowTaps = 0;
        scene_->setShadowTaps(0, error);
    }
    if (!quality_.shadows()) {
        shadowMap_->release();
    }
    // These images belong to the old settings. They are made again when a frame asks for them, and
    // an earlier refusal is forgotten so that the new settings get a fair try.
    msaa_->release();
    smoothing_->release();
    cachedView_->release();
    sceneImageRefused_ = false;
    if (quality_.resolutionScale >= 1) {
        scaledView_->release();
    }
}

unsigned Renderer::sceneTarget(unsigned framebuffer, int width, int height)
{
    // The world is drawn into an image of its own (multisampled when the quality asks), so a
    // frame without a camera can show the last one again under its panels.
    if (sceneImageRefused_) {
        return framebuffer;
    }
    // The choices run from smoothed to multisampled to plain image, and last to the caller's
    // framebuffer. Each refusal is remembered, so it is logged once and not on every frame.
    if (quality_.smoothEdges) {
        if (const unsigned image = smoothing_->target(width, height)) {
            return image;
        }
        if (log_) {
            *log_ << "treadfall: the GL context refused an image to smooth; edges are not "
                     "smoothed\n";
        }
        quality_.smoothEdges = false;
    }
    // One sample is no multisampling, so a setting of 1 is treated like 0.
    const int samples = quality_.msaaSamples >= 2 ? quality_.msaaSamples : 0;
    if (msaa_->resize(width, height, samples)) {
        return msaa_->framebuffer();
    }
    if (samples > 0 && log_) {
        *log_ << "treadfall: the GL context refused a multisampled image; edges are not "
                 "smoothed\n";
    }
    quality_.msaaSamples = 0;
    if (!msaa_->resize(width, height, 0)) {
        sceneImageRefused_ = true;
        return framebuffer;
    }
    return msaa_->framebuffer();
}

unsigned Renderer::viewTarget(unsigned framebuffer, int& width, int& height)
{
    // At a scale of 0.75, 1280 x 720 becomes 960 x 540. The floor of 1 keeps a tiny window from
    // asking for an empty image.
    const auto scaled = [&](int size) {
        return std::max(
            1, static_cast<int>(std::lround(static_cast<float>(size) * quality_.resolutionScale)));
    };
    const int w = scaled(width), h = scaled(height);
    // width and height change only once the scaled image exists, so a refusal leaves the frame
    // drawn at full size.
    if ((w == width && h == height) || !scaledView_->resize(w, h)) {
        return framebuffer;
    }
    width = w;
    height = h;
    return scaledView_->framebuffer();
}

void Renderer::renderShadows()
{
    const Light* sun = Light::sun();
    const Camera* view = Camera::main();
    ShadowInput in;
    in.texture = shadowMap_->texture();
    // The scene is given a ShadowInput on this path too; otherwise it would keep using the frame
    // and map of an earlier picture.
    if (!quality_.shadows() || !sun || !view) {
        scene_->setShadow(in);
        return;
    }
    // An orthographic view gets its focus at the camera's own position, with no distance ahead; a
    // perspective one has it shadowAhead units along its forward direction.
    const Vec3 focus = view->orthographic ? shadowFocus(view->position(), Vec3(0), 0)
                                          : shadowFocus(view->position(),
                                                        view->transform().forward(), shadowAhead);
    in.frame = ShadowFrame::around(focus, shadowRadius, sun->direction(), shadowMap_->size(),
                                   shadowStep);
    in.active = true;
    in.mapSize = shadowMap_->size();
    // The world is not checked here because render calls this only after finding one.
    shadowMap_->render(*RenderWorld::find(), in.frame, view->cullingMask, stats_);
    scene_->setShadow(in);
}

void Renderer::render(unsigned framebuffer, int width, int height)
{
    stats_ = RenderStats{};
    RenderWorld* world = RenderWorld::find();
    // The shadow pass goes first: switching framebuffers after clearing the scene's image
    // would make a software driver write that image out and read it back.
    if (world) {
        renderShadows();
    }
    int viewWidth = width, viewHeight = height;
    const unsigned view = viewTarget(framebuffer, viewWidth, viewHeight);
    const unsigned target = sceneTarget(view, viewWidth, viewHeight);
    const std::vector<Camera*> cameras = world ? world->camerasByDepth() : std::vector<Camera*>{};
    // A battle that has put its cameras away (the fail and complete cards) keeps its last
    // picture under them instead of going black.
    const bool hold = cameras.empty() && RenderSettings::holdLastFrame && target != view &&
                      drewWorld_;
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, viewWidth, viewHeight);
    // glClear obeys both the scissor box and the depth mask, so each is reset before it; a
    // leftover of either would leave old pixels or depth behind.
    glDisable(GL_SCISSOR_TEST);
    // Skipping the clear is what keeps the last picture. That works only in an image of our own,
    // as a window's back buffer is undefined after a swap.
    if (!hold) {
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (world) {
        world->markDrawn();
    }
    for (Camera* camera : cameras) {
        drawCamera(*camera, target, viewWidth, viewHeight);
    }
    // Stays true through a run of held frames, so the picture lasts as long as the cameras are
    // away. A frame that was cleared with no camera sets it false, and there is then nothing to
    // hold.
    drewWorld_ = hold || !cameras.empty();
    // With scaling and multisampling both on, the cameras draw into target, finishScene resolves
    // that into view, and upscale stretches view into framebuffer.
    if (target != view) {
        finishScene(view);
    }
    if (view != framebuffer) {
        upscale(framebuffer, width, height);
    }
    // The overlay comes after the upscale and is laid out in full window pixels, so text stays
    // sharp when the 3D view is drawn smaller.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (overlay_) {
        list_.clear();
        list_.screenWidth = width;
        list_.screenHeight = height;
        overlay_(list_);
        // The hook is the app's code and may have bound another framebuffer, so the binding is
        // made again.
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        overlayRenderer_->draw(list_, width, height, stats_.drawCalls);
    }
    cache_->collect();
}

void Renderer::upscale(unsigned framebuffer, int width, int height)
{
    // A textured draw rather than a blit: a software rasteriser takes its quicker path for it.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    // Turning the depth test off also stops depth writes, and with blending off the picture
    // replaces whatever the framebuffer held.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    upscale_.use();
    upscale_.set("uScene", 0);
    glActiveTexture(GL_TEXTURE0);
    // RenderTarget gives its colour texture linear filtering, so stretched pixels blend into their
    // neighbours instead of showing as blocks.
    glBindTexture(GL_TEXTURE_2D, scaledView_->colorTexture());
    glBindVertexArray(emptyVao_);
    // No buffer feeds this draw, so the vertex shader has to place the three corners by itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    ++stats_.drawCalls;
}

void Renderer::finishScene(unsigned view)
{
    // Tested in the same order as in sceneTarget, so the image read here is the one the cameras
    // drew into.
    if (quality_.smoothEdges) {
        smoothing_->drawInto(view);
        return;
    }
    if (msaa_->resolveInto(view)) {
        return;
    }
    if (log_ && quality_.msaaSamples > 0) {
        *log_ << "treadfall: the GL context cannot resolve a multisampled image into the "
                 "window; edges are not smoothed\n";
    }
    // Drawn straight into the window from the next frame on.
    quality_.msaaSamples = 0;
    // Without an image of its own the scene also loses holdLastFrame, since render holds only when
    // target differs from view.
    sceneImageRefused_ = true;
    msaa_->release();
}

void Renderer::drawCamera(Camera& camera, unsigned target, int width, int height)
{
    const PixelRect vp = camera.pixelRect(width, height);
    // A camera that wants the cached view falls back to a plain draw when that returns false. The
    // target is bound again first, as the attempt may have changed the binding.
    if (!CachedView::wanted(camera) || !cachedView_->draw(camera, target, vp, stats_)) {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        scene_->draw(camera, vp, stats_);
    }
    const Ref<Vignette> vignette = camera.gameObject().getComponent<Vignette>();
    // The copy is as large as the whole view, not the viewport, so cameras with different
    // viewports share it without a rebuild. If it cannot be made, the camera keeps its plain
    // picture.
    if (vignette && vignette->enabled() && postTarget_->resize(width, height)) {
        applyVignette(*vignette, target, vp, width, height);
    }
}

void Renderer::applyVignette(const Vignette& v, unsigned target, const PixelRect& vp, int width,
                             int height)
{
    // The viewport as drawn (resolved, when multisampled) becomes the vignette's input, and
    // the vignette is drawn back over it.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, postTarget_->framebuffer());
    // Source and destination rectangles are the same because a multisampled blit cannot scale, and
    // pixels keep their place for the uv rect below.
    glBlitFramebuffer(vp.x, vp.y, vp.x + vp.w, vp.y + vp.h, vp.x, vp.y, vp.x + vp.w, vp.y + vp.h,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(vp.x, vp.y, vp.w, vp.h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    vignette_.use();
    vignette_.set("uScene", 0);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // The viewport as a fraction of the copy: 640 x 360 at (320, 180) in a 1280 x 720 view gives
    // (0.25, 0.25, 0.5, 0.5).
    vignette_.set("uUvRect", Vec4(static_cast<float>(vp.x) / w, static_cast<float>(vp.y) / h,
                                  static_cast<float>(vp.w) / w, static_cast<float>(vp.h) / h));
    vignette_.set("uIntensity", v.intensity);
    vignette_.set("uSmoothness", v.smoothness);
    vignette_.set("uRoundness", v.roundness);
    vignette_.set("uAberration", v.chromaticAberration);
    // The viewport's own shape, not the window's, so a split view gets a vignette that fits its
    // part.
    vignette_.set("uAspect", static_cast<float>(vp.w) / static_cast<float>(vp.h));
    vignette_.set("uColor", Vec3(v.color.r, v.color.g, v.color.b));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, postTarget_->colorTexture());
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
    ++stats_.drawCalls;
}

int Renderer::cachedViewRedraws() const
{
    return cachedView_->redraws();
}

// With framebuffer 0 this reads the back buffer, so call it after render and before the window
// swaps.
bool Renderer::screenshot(unsigned framebuffer, int width, int height, const std::string& path,
                          std::string& error)
{
    const std::vector<std::uint8_t> px = readPixels(framebuffer, width, height);
    return writePng(path, width, height, px, true, error);
}

} // namespace tf
