/*
 * Draws the live particles of a world as instanced quads, with init setting up the GL objects that
 * draw uses later. One vertex array joins two buffers: a fixed quad, and a per-particle record
 * that is uploaded afresh for each system. draw filters systems by layer and particle count and
 * orders them far to near, then culls, orders and packs each one's particles. order_ and
 * instances_ are scratch lists, cleared for each system and kept as members so their memory is
 * reused. A current GL context is needed throughout, and init must succeed before draw.
 */
#include "platform/render/gl/ParticleRenderer.h"

#include <algorithm>

#include <epoxy/gl.h>

#include "platform/core/GameObject.h"
#include "platform/core/RenderPose.h"
#include "platform/render/Frustum.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/gl/GpuCache.h"
#include "platform/render/gl/SceneRenderer.h"
#include "platform/render/gl/Shaders.h"

namespace tf {

namespace {

} // namespace

// GL ignores the name 0 when deleting, so an object whose init never got as far as making buffers
// has nothing to free here.
ParticleRenderer::~ParticleRenderer()
{
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &cornerBuffer_);
    glDeleteBuffers(1, &instanceBuffer_);
}

bool ParticleRenderer::init(std::string& error)
{
    if (!shader_.build("particle", shaders::particleVertex, shaders::particleFragment, error)) {
        return false;
    }
    dot_ = ProceduralTextures::softDot(64);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &cornerBuffer_);
    glGenBuffers(1, &instanceBuffer_);
    glBindVertexArray(vao_);
    // Two triangles centred on the origin and one unit wide, so half the diagonal is about 0.7071;
    // the cull radius in draw relies on that.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f,  0.5f,
                             -0.5f, -0.5f, 0.5f, 0.5f,  -0.5f, 0.5f};
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Nine floats make 36 bytes: position at byte 0, size and rotation at 12, colour at 20. The
    // offsets below must follow the field order of Instance.
    constexpr GLsizei stride = sizeof(Instance);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    // A divisor of 1 steps the attribute once per particle; attribute 0 keeps stepping once per
    // corner.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glVertexAttribDivisor(2, 1);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(5 * sizeof(float)));
    glVertexAttribDivisor(3, 1);
    glBindVertexArray(0);
    return true;
}

void ParticleRenderer::draw(const RenderWorld& world, const CameraView& v, int& particles,
                            int& drawCalls)
{
    std::vector<std::pair<float, const ParticleSystem*>> systems;
    for (const ParticleSystem* p : world.particleSystems()) {
        if (p->particleCount() > 0 && (v.cullingMask & p->layerBit()) != 0) {
            const Vec3 at = p->transform().position();
            // Depth along the view direction, not straight-line distance: from the origin looking
            // along (0, 0, 1), a system at (5, 0, 10) gets 10.
            systems.emplace_back(glm::dot(at - v.position, v.forward), p);
        }
    }
    if (systems.empty()) {
        return;
    }
    // A stable sort keeps systems of equal depth in the order the world lists them, so overlapping
    // ones do not swap places for no reason.
    std::stable_sort(systems.begin(), systems.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    shader_.use();
    shader_.set("uViewProj", v.viewProj);
    shader_.set("uCameraRight", v.right);
    shader_.set("uCameraUp", v.up);
    shader_.set("uCameraPos", v.position);
    shader_.set("uFogDensity", v.fogDensity);
    shader_.set("uFogColor", Vec3(v.fogColor.r, v.fogColor.g, v.fogColor.b));
    shader_.set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    cache_.texture(dot_);
    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    // Solid geometry still hides particles through the depth test, but particles must not hide one
    // another, so they write no depth.
    glDepthMask(GL_FALSE);
    glBindVertexArray(vao_);
    // Wide emitters (falling snow) mostly lie off screen, and a small map view sees a sliver of
    // them: dropping those on the CPU is far cheaper than shading their quads.
    const Frustum frustum = Frustum::fromViewProjection(v.viewProj);
    for (const auto& [distance, system] : systems) {
        const ParticleSettings& s = system->settings;
        const bool additive = s.blend == ParticleBlend::Additive;
        // World-space particles already hold world positions; the others move with their object,
        // so its matrix is applied for culling and sorting here and passed on as uModel.
        const Mat4 model = s.worldSpace ? Mat4(1.0f)
                                        : RenderPose::worldMatrix(system->gameObject());
        const std::vector<Particle>& ps = system->particles();
        order_.clear();
        for (std::size_t i = 0; i < ps.size(); ++i) {
            const Vec3 at = Vec3(model * Vec4(ps[i].position, 1));
            // A billboard of size s reaches s * sqrt(2) / 2 from its centre, however rotated.
            if (frustum.containsSphere(at, ps[i].currentSize * 0.7072f)) {
                order_.emplace_back(glm::dot(at - v.position, v.forward), i);
            }
        }
        if (order_.empty()) {
            continue;
        }
        // Adding light gives the same sum in any order, so only alpha-blended particles pay for
        // the sort.
        if (!additive) {
            std::sort(order_.begin(), order_.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
        }
        instances_.clear();
        for (const auto& [d, i] : order_) {
            const Particle& p = ps[i];
            // Positions go up untransformed, in the system's own space, because uModel is set
            // beside them.
            instances_.push_back({p.position.x, p.position.y, p.position.z, p.currentSize,
                                  glm::radians(p.rotation), p.color.r, p.color.g, p.color.b,
                                  p.color.a});
        }
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // Replacing the whole store lets the driver hand out new memory while an earlier draw
        // still reads the old contents.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                     instances_.data(), GL_STREAM_DRAW);
        shader_.set("uModel", model);
        shader_.set("uAdditive", additive ? 1.0f : 0.0f);
        if (additive) {
            // Additive particles leave the target's alpha as it was. In the other branch alpha
            // builds up as coverage: 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        } else {
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
        }
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(instances_.size()));
        particles += static_cast<int>(instances_.size());
        ++drawCalls;
    }
    glBindVertexArray(0);
    // The depth mask also governs glClear, so leaving it off would stop a later depth clear.
    // Blending stays enabled, and passes that must overwrite turn it off themselves.
    glDepthMask(GL_TRUE);
}

} // namespace tf
