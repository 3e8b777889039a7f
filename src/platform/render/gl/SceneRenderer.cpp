/*
 * Renders a camera's view of the world with OpenGL. draw() clears the rectangle, fills the shared
 * frame block, then sorts each visible mesh into an opaque or a blended list with the shader
 * variant it needs. Opaque meshes go first, then the sky in the pixels they left free, then
 * blended meshes and particles, which need the finished background beneath them. The lists, the
 * frame block and the chosen point lights are members refilled for each camera, so init() must
 * have succeeded and setShadow() must have run before the draws that depend on them.
 */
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
#include "platform/render/PointLight.h"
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

// Whether a sphere reaches the opening round the chase camera's sight line: only what it
// reaches needs the shader that may discard, which keeps the early depth test for the rest.
bool reachesSightLine(const SeeThroughLine& see, const Vec3& centre, float radius)
{
    const Vec3 line = see.to - see.from;
    // Finds the nearest point on the segment, not on the endless line, by clamping t. From (0,0,0)
    // to (0,0,10), a centre at (3,0,4) gives t = 40/100 = 0.4 and a distance of 3, so a sphere of
    // radius 2 meets an opening of radius 1.5. The floor of 1e-4 avoids dividing by zero when both
    // ends coincide.
    const float t = std::clamp(
        glm::dot(centre - see.from, line) / std::max(glm::dot(line, line), 1e-4f), 0.0f, 1.0f);
    return glm::distance(centre, see.from + line * t) < radius + see.radius;
}

} // namespace

bool SceneRenderer::init(std::string& error)
{
    // Starts without shadow lookups; setShadowTaps() can rebuild the mesh programs later with
    // more.
    if (!setShadowTaps(0, error) ||
        !sky_.build("sky", shaders::skyVertex, shaders::skyFragment, error)) {
        return false;
    }
    // The sky triangle takes its corners from gl_VertexID and has no vertex buffers, but a core
    // profile still refuses to draw without a vertex array bound.
    glGenVertexArrays(1, &emptyVao_);
    return particles_.init(error);
}

bool SceneRenderer::setShadowTaps(int taps, std::string& error)
{
    return mesh_.build(taps, error);
}

CameraView SceneRenderer::viewOf(const Camera& camera, float aspect)
{
    CameraView v;
    v.view = camera.viewMatrix();
    v.projection = camera.projectionMatrix(aspect);
    v.viewProj = v.projection * v.view;
    // The inverse of the view matrix places the camera in the world: its first three columns are
    // the camera's axes and the fourth its position. The camera looks down its own negative z,
    // hence the minus sign on forward.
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
    // glClear ignores the viewport, so the scissor is what keeps the clear inside this camera's
    // rectangle.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.w, vp.h);
    // glClear obeys the depth mask; if an earlier pass left it off, the old depths would survive.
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
        // Half the height of the image plane one unit ahead. A 60 degree field of view gives
        // 0.577, and an aspect of 16:9 makes the half width 1.026. Orthographic rays are parallel,
        // so there rayX and rayY stay zero and the whole sky takes the colour of the forward
        // direction.
        const float tanY = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
        rayX = v.right * (tanY * aspect);
        rayY = v.up * tanY;
    }
    glEnable(GL_DEPTH_TEST);
    // The sky's depth is exactly 1, the same as the cleared depth, so a strict GL_LESS would
    // reject it everywhere.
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
    // At most 0.85, so some of the sky's own colour shows through even at the horizon.
    sky_.set("uFogAmount", v.fogDensity > 0 ? 0.85f : 0.0f);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::setFrameUniforms(const CameraView& v)
{
    FrameBlock& f = frame_;
    f.viewProj = v.viewProj;
    f.cameraPos = Vec4(v.position, 1);
    const Light* sun = Light::sun();
    // Without a sun the direction is still a unit vector, and the black colour removes its
    // contribution.
    f.lightDir = Vec4(sun ? sun->direction() : Vec3(0, -1, 0), 0);
    f.lightColor = Vec4(sun ? rgb(sun->color) * sun->intensity : Vec3(0), 0);
    f.ambient = Vec4(rgb(RenderSettings::ambientLight) * RenderSettings::ambientIntensity, 0);
    f.fog = Vec4(rgb(v.fogColor), v.fogDensity);
    const SeeThroughLine& see = RenderSettings::seeThrough;
    f.seeFrom = Vec4(see.from, see.radius);
    f.seeTo = Vec4(see.to, 0);
    // Writes the point lights into frame_, so it has to come before setFrame() below hands the
    // block over.
    setPointLights(v);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, mesh_.shadowTaps() > 0 ? shadow_.texture : 0);
    // Unit 0 becomes active again, because material textures are bound there.
    glActiveTexture(GL_TEXTURE0);
    if (mesh_.shadowTaps() > 0 && shadow_.active) {
        const ShadowFrame& sf = shadow_.frame;
        const float size = static_cast<float>(std::max(shadow_.mapSize, 1));
        f.shadowMatrix = sf.toTexture;
        // x is the width of one shadow texel in the world, y its width in texture coordinates. A
        // radius of 50 on a 2048 map gives about 0.049 and 0.00049.
        f.shadowTexel = Vec4(2.0f * sf.radius / size, 1.0f / size, 0, 0);
        f.shadowArea = Vec4(sf.centre.x, sf.centre.z, sf.radius, 0);
    } else {
        // Built for shadows but none this frame (no sun): every point lies outside the area.
        f.shadowArea = Vec4(0, 0, 1e-4f, 0);
    }
    mesh_.setFrame(f);
}

void SceneRenderer::setPointLights(const CameraView& v)
{
    // Must match the length of uPointPos and uPointColor and the loop limit in the mesh shaders.
    constexpr std::size_t maxLights = 4;
    nearLights_.clear();
    if (const RenderWorld* world = RenderWorld::find()) {
        for (const PointLight* l : world->pointLights()) {
            // The shader divides by the range, so a range of zero must not get through.
            if (l->intensity > 0.01f && l->range > 0) {
                const Vec3 at = l->transform().position();
                // Ranks by the distance to the edge of a light's reach, negative when the camera
                // is within it. A light 30 away with range 25 scores 5 and beats one 10 away with
                // range 2, which scores 8.
                nearLights_.push_back({glm::distance(at, v.position) - l->range, l});
            }
        }
    }
    const std::size_t n = std::min(nearLights_.size(), maxLights);
    // Only the first n entries need to be in order; the rest are not used.
    std::partial_sort(nearLights_.begin(), nearLights_.begin() + static_cast<std::ptrdiff_t>(n),
                      nearLights_.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < n; ++i) {
        const PointLight& l = *nearLights_[i].second;
        frame_.pointPos[i] = Vec4(l.transform().position(), l.range);
        frame_.pointColor[i] = Vec4(rgb(l.color) * l.intensity, 0);
    }
    frame_.pointCount[0] = pointLights_ = static_cast<int>(n);
}

// Tests just the lights chosen by setPointLights() for this camera, since the shader knows no
// others. It must therefore run after setFrameUniforms().
bool SceneRenderer::reachedByPointLight(const Vec3& centre, float radius) const
{
    for (int i = 0; i < pointLights_; ++i) {
        const Vec4& l = frame_.pointPos[i];
        if (glm::distance(Vec3(l), centre) < radius + l.w) {
            return true;
        }
    }
    return false;
}

// Takes half the diagonal of the box times the largest axis scale, so the sphere still encloses
// the mesh when the scale is uneven. A 2 x 2 x 1 box has a half diagonal of 1.5, and a largest
// scale of 2 makes it 3. The renderer's mesh must not be null.
float SceneRenderer::boundsRadius(const MeshRenderer& r, const Mat4& world)
{
    const Vec3 half = (r.mesh->boundsMax() - r.mesh->boundsMin()) * 0.5f;
    const float scale = std::max(
        {glm::length(Vec3(world[0])), glm::length(Vec3(world[1])), glm::length(Vec3(world[2]))});
    return glm::length(half) * scale;
}

bool SceneRenderer::inside(const MeshRenderer& r, const Mat4& world, const Frustum& frustum)
{
    const Vec3 centre = Vec3(world * Vec4(r.mesh->boundsCenter(), 1));
    return frustum.containsSphere(centre, boundsRadius(r, world));
}

void SceneRenderer::drawMesh(const Placed& p, RenderStats& stats)
{
    const Material& m = p.renderer->material;
    const GpuMesh& gpu = cache_.mesh(p.renderer->mesh);
    const MeshPrograms::DrawUniforms& u = mesh_.use(p.variant);
    ShaderProgram::set(u.model, p.world);
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale, where
    // the model matrix itself would tilt them.
    ShaderProgram::set(u.normalMatrix, glm::transpose(glm::inverse(glm::mat3(p.world))));
    ShaderProgram::set(u.uvTransform, Vec4(m.textureScale.x, m.textureScale.y, m.textureOffset.x,
                                           m.textureOffset.y));
    ShaderProgram::set(u.color, m.color);
    ShaderProgram::set(u.emission, rgb(m.emission));
    ShaderProgram::set(u.specular, m.specular);
    if (m.texture) {
        glActiveTexture(GL_TEXTURE0);
        cache_.texture(m.texture);
    }
    // A mirroring scale turns the winding around.
    glFrontFace(glm::determinant(glm::mat3(p.world)) < 0 ? GL_CCW : GL_CW);
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.triangles += gpu.indexCount / 3;
}

void SceneRenderer::drawOpaque(RenderStats& stats)
{
    // Near first: the software rasteriser's depth test then rejects most hidden pixels before
    // they are shaded. Within a band of depth, draws of one program, texture and mesh run
    // together.
    const auto band = [](float distance) {
        // A mesh that reaches into view may have its centre behind the camera; its negative
        // distance is put in band 0. A distance of 30 falls in band 2.
        return static_cast<int>(std::floor(std::max(distance, 0.0f) / kDepthBand));
    };
    // Comparing whole bands keeps the ordering consistent, which a tolerance on raw distances
    // would not. Full ties stay in the order the meshes were gathered.
    std::stable_sort(opaque_.begin(), opaque_.end(), [&](const Placed& a, const Placed& b) {
        const int ba = band(a.distance), bb = band(b.distance);
        if (ba != bb) {
            return ba < bb;
        }
        if (a.variant != b.variant) {
            return a.variant < b.variant;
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
        drawMesh(p, stats);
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
    // Comes before the loop below, because reachedByPointLight() reads the lights it writes to
    // frame_.
    setFrameUniforms(v);
    opaque_.clear();
    blended_.clear();
    const SeeThroughLine& see = RenderSettings::seeThrough;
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
        const float radius = boundsRadius(*r, m);
        // Depth along the view direction, not straight-line distance; both sorts use it.
        const float distance = glm::dot(c - v.position, v.forward);
        const bool opens = see.on && r->material.seeThrough && reachesSightLine(see, c, radius);
        const int variant = MeshPrograms::variantOf(r->material, opens,
                                                    reachedByPointLight(c, radius));
        (r->material.transparent ? blended_ : opaque_).push_back({r, m, distance, variant});
    }
    drawOpaque(stats);
    if (camera.clearFlags == Camera::ClearFlags::Sky) {
        drawSky(v, camera, aspect);
    }
    if (!blended_.empty()) {
        // Farthest first, because blending mixes each surface over what is already there.
        std::stable_sort(blended_.begin(), blended_.end(),
                         [](const Placed& a, const Placed& b) { return a.distance > b.distance; });
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage builds up: 0.5 over 0.5 gives 0.75, where the
        // colour factors would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // drawSky() turned culling off.
        glEnable(GL_CULL_FACE);
        // Blended surfaces are still tested against the opaque depths but leave none of their own,
        // so they cannot hide what is drawn after them.
        glDepthMask(GL_FALSE);
        mesh_.setFrame(frame_); // the sky's program was bound in between
        for (const Placed& b : blended_) {
            drawMesh(b, stats);
        }
        glDepthMask(GL_TRUE);
    }
    // The last mesh may have been mirrored and left the winding reversed.
    glFrontFace(GL_CW);
    glDisable(GL_CULL_FACE);
    particles_.draw(*world, v, stats.particles, stats.drawCalls);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

} // namespace tf
