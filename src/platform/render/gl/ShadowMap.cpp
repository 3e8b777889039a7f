/*
 * Draws shadow casters from the light into depth textures, keeping two images of equal size: one
 * of the still casters alone and one that shaders read. Each render() sorts the casters by how
 * long their pose has held and redraws the kept image only if its key or the light matrix changed.
 * It then copies that image over the texels dirtied last frame, draws the moving casters on top
 * and notes where they land for the next frame. init() and a successful resize() must come before
 * render(), and the GL context must be current throughout, release() included.
 */
#include "platform/render/gl/ShadowMap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <epoxy/gl.h>

#include "platform/core/GameObject.h"
#include "platform/core/RenderPose.h"
#include "platform/render/Frustum.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/gl/GpuCache.h"
#include "platform/render/gl/SceneRenderer.h"
#include "platform/render/gl/Shaders.h"

namespace tf {

namespace {

// The result depends on the order of the inputs, so a matrix with two elements swapped hashes
// differently.
std::uint64_t mix(std::uint64_t h, std::uint64_t v)
{
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

// Of what the depth image depends on: the mesh and where it is drawn.
std::uint64_t keyOf(const Mesh& mesh, const Mat4& world)
{
    std::uint64_t h = mix(mesh.id(), mesh.version());
    std::uint32_t bits[16];
    // Takes the exact bits of the floats, so even the smallest shift of a still caster changes the
    // key.
    std::memcpy(bits, &world[0][0], sizeof(bits));
    for (std::uint32_t b : bits) {
        h = mix(h, b);
    }
    return h;
}

} // namespace

ShadowMap::~ShadowMap()
{
    release();
}

void ShadowMap::free(Target& t)
{
    // GL ignores the name 0 here, so an empty or half-made target can be passed. The reset below
    // keeps a second call from deleting names that GL has since handed out again.
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteTextures(1, &t.depth);
    t = Target{};
}

void ShadowMap::release()
{
    free(frame_);
    free(kept_);
    size_ = 0;
    // The kept image went with its texture, so the next render() must draw it whole. The dirty
    // rectangles are in texels of the old size and have to go too.
    keptValid_ = false;
    dirty_.clear();
}

bool ShadowMap::init(std::string& error)
{
    if (!depthOnly_.build("shadow", shaders::shadowVertex, shaders::shadowFragment, error)) {
        return false;
    }
    model_ = depthOnly_.uniform("uModel");
    return true;
}

bool ShadowMap::make(Target& t, int size)
{
    glGenTextures(1, &t.depth);
    glBindTexture(GL_TEXTURE_2D, t.depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // GLES 3.0 allows linear filtering of a depth texture only together with the compare mode set
    // below.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &t.fbo);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, t.depth, 0);
    // There is no colour attachment, so colour writes and reads are switched off; desktop GL may
    // otherwise report the framebuffer as incomplete.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool ok = glGetError() == GL_NO_ERROR &&
                    glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return ok;
}

bool ShadowMap::resize(int size)
{
    if (frame_.fbo && size == size_) {
        return true;
    }
    // Both targets are made anew together, because restore() blits between them with the same
    // coordinates and a depth blit needs matching formats. If either fails, both go and size_
    // stays 0. The texture name may change, so texture() has to be read again afterwards.
    release();
    if (!make(frame_, size) || !make(kept_, size)) {
        release();
        return false;
    }
    size_ = size;
    return true;
}

std::uint64_t ShadowMap::gather(const RenderWorld& world, const ShadowFrame& frame,
                                std::uint32_t cullingMask)
{
    still_.clear();
    moving_.clear();
    std::uint64_t key = 0;
    const Frustum box = Frustum::fromViewProjection(frame.lightViewProj);
    for (const MeshRenderer* r : world.meshRenderers()) {
        if (!r->mesh || !r->castShadows || r->material.transparent || r->material.unlit ||
            (cullingMask & r->layerBit()) == 0) {
            continue;
        }
        const Mat4 m = RenderPose::worldMatrix(r->gameObject());
        // A renderer outside the light's box keeps its record untouched, so if it comes back in
        // the same pose its count goes on from there.
        if (!SceneRenderer::inside(*r, m, box)) {
            continue;
        }
        // The record is the pass's own bookkeeping on the renderer.
        MeshRenderer::CastRecord& rec = const_cast<MeshRenderer*>(r)->cast_;
        // A new pose counts 0 in the frame it is first seen and reaches 30 after 30 more matching
        // frames; until then the caster is drawn as moving. The count stops there, so it cannot
        // overflow.
        if (rec.pose == m && rec.mesh == r->mesh->id() && rec.version == r->mesh->version()) {
            rec.sameFrames += rec.sameFrames < stillFrames ? 1 : 0;
        } else {
            rec = {m, r->mesh->id(), r->mesh->version(), 0};
        }
        if (rec.sameFrames >= stillFrames) {
            still_.push_back({r, m});
            // Summed, so the order of the list does not matter.
            key += keyOf(*r->mesh, m);
        } else {
            moving_.push_back({r, m});
        }
    }
    return mix(key, still_.size());
}

// Relies on render() for the viewport, the depth state and the program in use. The statistics
// count draws made, so still casters appear in them only in frames that redraw the kept image.
void ShadowMap::draw(const Target& into, const std::vector<Caster>& casters, bool clear,
                     RenderStats& stats)
{
    glBindFramebuffer(GL_FRAMEBUFFER, into.fbo);
    if (clear) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    for (const Caster& c : casters) {
        const GpuMesh& gpu = cache_.mesh(c.renderer->mesh);
        ShaderProgram::set(model_, c.world);
        glBindVertexArray(gpu.vao);
        glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        ++stats.shadowCasters;
    }
}

void ShadowMap::restore(bool everywhere)
{
    // After a redraw of the kept image the whole frame image is out of date, so one rectangle over
    // the full map replaces the list.
    if (everywhere) {
        dirty_.assign(1, Rect{0, 0, size_, size_});
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, kept_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame_.fbo);
    for (const Rect& r : dirty_) {
        // GL accepts only GL_NEAREST for depth, and equal source and target rectangles copy texel
        // for texel.
        glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_DEPTH_BUFFER_BIT,
                          GL_NEAREST);
    }
    dirty_.clear();
}

// Turns each caster's bounding sphere into a rectangle clamped to the map. With size_ 2048,
// frame.radius 50 and a sphere of radius 1, reach is 1 / 100 * 2048 + 2 = 22.48; a centre at x =
// 100 then gives x0 = 77 and x1 = 123.
void ShadowMap::markMoving(const ShadowFrame& frame)
{
    const float texels = static_cast<float>(size_);
    for (const Caster& c : moving_) {
        const MeshRenderer& r = *c.renderer;
        const Vec3 centre = Vec3(c.world * Vec4(r.mesh->boundsCenter(), 1));
        const Vec3 t = Vec3(frame.toTexture * Vec4(centre, 1)) * texels;
        // The box is orthographic: a sphere covers a disc of its own radius; two texels more
        // for the rasteriser's rounding.
        const float reach = SceneRenderer::boundsRadius(r, c.world) / (2.0f * frame.radius) *
                                texels +
                            2.0f;
        Rect box{std::max(0, static_cast<int>(std::floor(t.x - reach))),
                 std::max(0, static_cast<int>(std::floor(t.y - reach))),
                 std::min(size_, static_cast<int>(std::ceil(t.x + reach))),
                 std::min(size_, static_cast<int>(std::ceil(t.y + reach)))};
        // A sphere wholly off the map is left with an empty rectangle by the clamping and needs no
        // mending.
        if (box.x0 >= box.x1 || box.y0 >= box.y1) {
            continue;
        }
        // Joined with every rectangle it meets, so no texel is copied twice.
        for (std::size_t i = 0; i < dirty_.size();) {
            const Rect& d = dirty_[i];
            if (d.x0 < box.x1 && box.x0 < d.x1 && d.y0 < box.y1 && box.y0 < d.y1) {
                // d refers into dirty_, so it must be read before its slot is overwritten.
                box = {std::min(box.x0, d.x0), std::min(box.y0, d.y0), std::max(box.x1, d.x1),
                       std::max(box.y1, d.y1)};
                dirty_[i] = dirty_.back();
                dirty_.pop_back();
                // The grown box may meet rectangles already passed, so the search starts over; it
                // ends because each join removes one. With 0..10 and 20..30 listed, a box 8..22 at
                // the same height takes in both and becomes 0..30.
                i = 0;
            } else {
                ++i;
            }
        }
        dirty_.push_back(box);
    }
}

void ShadowMap::render(const RenderWorld& world, const ShadowFrame& frame,
                       std::uint32_t cullingMask, RenderStats& stats)
{
    GLint previous = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const std::uint64_t key = gather(world, frame, cullingMask);
    glViewport(0, 0, size_, size_);
    // Scissoring would clip the clear and the blit as well as the draws, and glClear writes depth
    // only while the depth mask is on.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Both faces, pushed back a little: thin plates (road paint, roofs) cast too, and the
    // offset keeps lit faces from shadowing themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    depthOnly_.use();
    depthOnly_.set("uLightViewProj", frame.lightViewProj);
    // The key covers the casters alone, so the light matrix is compared separately.
    const bool redraw = !keptValid_ || key != keptKey_ || frame.lightViewProj != keptFrame_;
    if (redraw) {
        draw(kept_, still_, true, stats);
        keptValid_ = true;
        keptKey_ = key;
        keptFrame_ = frame.lightViewProj;
        ++stillRedraws_;
    }
    // Last frame's rectangles must be used up here before markMoving() records those of this
    // frame.
    restore(redraw);
    draw(frame_, moving_, false, stats);
    markMoving(frame);
    // Culling, blending, scissoring and the depth state stay as set above, so a later pass has to
    // set what it needs.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

} // namespace tf
