#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/ShadowFrame.h"
#include "platform/render/gl/MeshPrograms.h"
#include "platform/render/gl/ParticleRenderer.h"
#include "platform/render/gl/ShaderProgram.h"

namespace tf {

struct Frustum;

class GpuCache;
class MeshRenderer;
class PointLight;
struct Material;

// Counts of one frame's work, for benchmarks and the frame-time overlay.
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int culled = 0;
    int particles = 0;
    int shadowCasters = 0;
};

// The frame's shadow map as lit shaders read it; inactive: nothing is shadowed this frame.
struct ShadowInput {
    unsigned texture = 0;
    bool active = false;
    int mapSize = 0;
    ShadowFrame frame;
};

// What one camera sees this frame: matrices and lighting shared by its draws.
struct CameraView {
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Mat4 viewProj{1.0f};
    Vec3 position{0};
    Vec3 forward{0, 0, 1};
    Vec3 right{1, 0, 0};
    Vec3 up{0, 1, 0};
    std::uint32_t cullingMask = 0xffffffffu;
    float fogDensity = 0; // 0: no fog for this camera
    Color fogColor{1, 1, 1, 1};
};

// Draws the 3D world for one camera into the bound framebuffer's current viewport: clear,
// opaque meshes, the sky behind them, transparent meshes back to front, then particles.
class SceneRenderer {
public:
    explicit SceneRenderer(GpuCache& cache) : cache_(cache), particles_(cache) {}
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool init(std::string& error);
    static CameraView viewOf(const Camera& camera, float aspect);
    // viewport is in the bound framebuffer's pixels.
    void draw(const Camera& camera, const PixelRect& viewport, RenderStats& stats);
    // Rebuilds the lit shader for shadow lookups of this many taps (0: none).
    bool setShadowTaps(int taps, std::string& error);
    // The shadows the next draws receive; set once a frame, after the shadow pass.
    void setShadow(const ShadowInput& shadow) { shadow_ = shadow; }
    // Whether a mesh's bounding sphere meets a view volume.
    static bool inside(const MeshRenderer& r, const Mat4& world, const Frustum& frustum);
    // The radius of a mesh's bounding sphere drawn at world.
    static float boundsRadius(const MeshRenderer& r, const Mat4& world);

private:
    struct Placed {
        const MeshRenderer* renderer;
        Mat4 world;
        float distance;
        int variant; // of the mesh programs
    };
    void clear(const Camera& camera, const PixelRect& viewport);
    void drawSky(const CameraView& v, const Camera& camera, float aspect);
    void setFrameUniforms(const CameraView& v);
    void setPointLights(const CameraView& v);
    bool reachedByPointLight(const Vec3& centre, float radius) const;
    void drawMesh(const Placed& p, RenderStats& stats);
    void drawOpaque(RenderStats& stats);

    GpuCache& cache_;
    ParticleRenderer particles_;
    MeshPrograms mesh_;
    FrameBlock frame_;
    ShaderProgram sky_;
    unsigned emptyVao_ = 0;
    std::vector<Placed> opaque_;
    std::vector<Placed> blended_;
    ShadowInput shadow_;
    std::vector<std::pair<float, const PointLight*>> nearLights_;
    int pointLights_ = 0; // of nearLights_, the ones in the frame block
};

} // namespace tf
