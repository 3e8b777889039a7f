#include "platform/render/gl/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>

#include "platform/core/GameObject.h"
#include "platform/core/RenderPose.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/gl/GpuCache.h"
#include "platform/render/gl/Shaders.h"

namespace tf {

namespace {

// Metres of depth within which opaque draws are grouped by texture and mesh.
constexpr float kDepthBand = 12.0f;

Vec3 rgb(const Color& c)
{
    return Vec3(c.r, c.g, c.b);
}

} // namespace

bool SceneRenderer::init(std::string& error)
{
    if (!setShadowTaps(0, error) ||
        !sky_.build("sky", shaders::skyVertex, shaders::skyFragment, error)) {
        return false;
    }
    glGenVertexArrays(1, &emptyVao_);
    return particles_.init(error);
}

bool SceneRenderer::setShadowTaps(int taps, std::string& error)
{
    if (taps == builtTaps_) {
        return true;
    }
    const std::string defines = "#define SHADOW_TAPS " + std::to_string(taps) + "\n";
    if (!mesh_.build("mesh", shaders::meshVertex, shaders::meshFragment, error, defines)) {
        return false;
    }
    builtTaps_ = taps;
    draw_ = {mesh_.uniform("uModel"),       mesh_.uniform("uNormalMatrix"),
             mesh_.uniform("uUvTransform"), mesh_.uniform("uColor"),
             mesh_.uniform("uEmission"),    mesh_.uniform("uUnlit"),
             mesh_.uniform("uSpecular"),    mesh_.uniform("uHasTexture")};
    return true;
}

CameraView SceneRenderer::viewOf(const Camera& camera, float aspect)
{
    CameraView v;
    v.view = camera.viewMatrix();
    v.projection = camera.projectionMatrix(aspect);
    v.viewProj = v.projection * v.view;
    const Mat4 toWorld = glm::inverse(v.view);
    v.position = Vec3(toWorld[3]);
    v.right = glm::normalize(Vec3(toWorld[0]));
    v.up = glm::normalize(Vec3(toWorld[1]));
    v.forward = -glm::normalize(Vec3(toWorld[2]));
    v.cullingMask = camera.cullingMask;
    // Without the scene's fog, the environment's haze still softens what lies far away.
    if (camera.allowFog && RenderSettings::fog) {
        v.fogDensity = RenderSettings::fogDensity;
        v.fogColor = RenderSettings::fogColor;
    } else if (camera.allowFog && RenderSettings::hazeDensity > 0) {
        v.fogDensity = RenderSettings::hazeDensity;
        v.fogColor = RenderSettings::hazeColor;
    }
    return v;
}

void SceneRenderer::clear(const Camera& camera, const PixelRect& vp)
{
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.w, vp.h);
    glDepthMask(GL_TRUE);
    GLbitfield bits = GL_DEPTH_BUFFER_BIT;
    if (camera.clearFlags == Camera::ClearFlags::SolidColor) {
        const Color& c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, 1);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    glClear(bits);
    glDisable(GL_SCISSOR_TEST);
}

void SceneRenderer::drawSky(const CameraView& v, const Camera& camera, float aspect)
{
    // Drawn after the opaque meshes at the far plane, so only uncovered pixels pay for it.
    Vec3 rayX(0), rayY(0), rayZ = v.forward;
    if (!camera.orthographic) {
        const float tanY = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
        rayX = v.right * (tanY * aspect);
        rayY = v.up * tanY;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    sky_.use();
    sky_.set("uRayX", rayX);
    sky_.set("uRayY", rayY);
    sky_.set("uRayZ", rayZ);
    sky_.set("uTop", rgb(RenderSettings::sky.top));
    sky_.set("uHorizon", rgb(RenderSettings::sky.horizon));
    sky_.set("uFogColor", rgb(v.fogColor));
    sky_.set("uFogAmount", v.fogDensity > 0 ? 0.85f : 0.0f);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::setFrameUniforms(const CameraView& v)
{
    mesh_.use();
    mesh_.set("uViewProj", v.viewProj);
    mesh_.set("uCameraPos", v.position);
    const Light* sun = Light::sun();
    mesh_.set("uLightDir", sun ? sun->direction() : Vec3(0, -1, 0));
    mesh_.set("uLightColor", sun ? rgb(sun->color) * sun->intensity : Vec3(0));
    mesh_.set("uAmbient", rgb(RenderSettings::ambientLight) * RenderSettings::ambientIntensity);
    mesh_.set("uFogDensity", v.fogDensity);
    mesh_.set("uFogColor", rgb(v.fogColor));
    mesh_.set("uTexture", 0);
    if (builtTaps_ == 0) {
        return;
    }
    mesh_.set("uShadowMap", 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadow_.texture);
    glActiveTexture(GL_TEXTURE0);
    if (!shadow_.active) {
        // Built for shadows but none this frame (no sun): every point lies outside the area.
        mesh_.set("uShadowArea", Vec4(0, 0, 1e-4f, 0));
        return;
    }
    const ShadowFrame& f = shadow_.frame;
    const float size = static_cast<float>(std::max(shadow_.mapSize, 1));
    mesh_.set("uShadowMatrix", f.toTexture);
    mesh_.set("uShadowTexel", Vec2(2.0f * f.radius / size, 1.0f / size));
    mesh_.set("uShadowArea", Vec4(f.centre.x, f.centre.z, f.radius, 0));
}

bool SceneRenderer::inside(const MeshRenderer& r, const Mat4& world, const Frustum& frustum)
{
    const Vec3 centre = Vec3(world * Vec4(r.mesh->boundsCenter(), 1));
    const Vec3 half = (r.mesh->boundsMax() - r.mesh->boundsMin()) * 0.5f;
    const float scale = std::max(
        {glm::length(Vec3(world[0])), glm::length(Vec3(world[1])), glm::length(Vec3(world[2]))});
    return frustum.containsSphere(centre, glm::length(half) * scale);
}

void SceneRenderer::drawMesh(const MeshRenderer& r, const Mat4& world, RenderStats& stats)
{
    const Material& m = r.material;
    const GpuMesh& gpu = cache_.mesh(r.mesh);
    ShaderProgram::set(draw_.model, world);
    ShaderProgram::set(draw_.normalMatrix, glm::transpose(glm::inverse(glm::mat3(world))));
    ShaderProgram::set(draw_.uvTransform, Vec4(m.textureScale.x, m.textureScale.y,
                                               m.textureOffset.x, m.textureOffset.y));
    ShaderProgram::set(draw_.color, m.color);
    ShaderProgram::set(draw_.emission, rgb(m.emission));
    ShaderProgram::set(draw_.unlit, m.unlit ? 1.0f : 0.0f);
    ShaderProgram::set(draw_.specular, m.specular);
    ShaderProgram::set(draw_.hasTexture, m.texture ? 1.0f : 0.0f);
    if (m.texture) {
        glActiveTexture(GL_TEXTURE0);
        cache_.texture(m.texture);
    }
    // A mirroring scale turns the winding around.
    glFrontFace(glm::determinant(glm::mat3(world)) < 0 ? GL_CCW : GL_CW);
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.triangles += gpu.indexCount / 3;
}

void SceneRenderer::drawOpaque(RenderStats& stats)
{
    // Near first: the software rasteriser's depth test then rejects most hidden pixels before
    // they are shaded. Within a band of depth, draws of one texture and mesh run together.
    const auto band = [](float distance) {
        return static_cast<int>(std::floor(std::max(distance, 0.0f) / kDepthBand));
    };
    std::stable_sort(opaque_.begin(), opaque_.end(), [&](const Placed& a, const Placed& b) {
        const int ba = band(a.distance), bb = band(b.distance);
        if (ba != bb) {
            return ba < bb;
        }
        const Texture* ta = a.renderer->material.texture.get();
        const Texture* tb = b.renderer->material.texture.get();
        const std::uint64_t ia = ta ? ta->id() : 0, ib = tb ? tb->id() : 0;
        if (ia != ib) {
            return ia < ib;
        }
        return a.renderer->mesh->id() < b.renderer->mesh->id();
    });
    for (const Placed& p : opaque_) {
        drawMesh(*p.renderer, p.world, stats);
    }
}

void SceneRenderer::draw(const Camera& camera, const PixelRect& vp, RenderStats& stats)
{
    glViewport(vp.x, vp.y, vp.w, vp.h);
    clear(camera, vp);
    const float aspect = static_cast<float>(vp.w) / static_cast<float>(vp.h);
    const CameraView v = viewOf(camera, aspect);
    RenderWorld* world = RenderWorld::find();
    if (!world) {
        if (camera.clearFlags == Camera::ClearFlags::Sky) {
            drawSky(v, camera, aspect);
        }
        return;
    }
    const Frustum frustum = Frustum::fromViewProjection(v.viewProj);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    setFrameUniforms(v);
    opaque_.clear();
    blended_.clear();
    for (const MeshRenderer* r : world->meshRenderers()) {
        if (!r->mesh || !camera.draws(r->layerBit())) {
            continue;
        }
        const Mat4 m = RenderPose::worldMatrix(r->gameObject());
        if (!inside(*r, m, frustum)) {
            ++stats.culled;
            continue;
        }
        const Vec3 c = Vec3(m * Vec4(r->mesh->boundsCenter(), 1));
        const float distance = glm::dot(c - v.position, v.forward);
        (r->material.transparent ? blended_ : opaque_).push_back({r, m, distance});
    }
    drawOpaque(stats);
    if (camera.clearFlags == Camera::ClearFlags::Sky) {
        drawSky(v, camera, aspect);
    }
    if (!blended_.empty()) {
        std::stable_sort(blended_.begin(), blended_.end(),
                         [](const Placed& a, const Placed& b) { return a.distance > b.distance; });
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        setFrameUniforms(v);
        for (const Placed& b : blended_) {
            drawMesh(*b.renderer, b.world, stats);
        }
        glDepthMask(GL_TRUE);
    }
    glFrontFace(GL_CW);
    glDisable(GL_CULL_FACE);
    particles_.draw(*world, v, stats.particles, stats.drawCalls);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

} // namespace tf
