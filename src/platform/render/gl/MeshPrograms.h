#pragma once

#include <array>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/gl/ShaderProgram.h"

namespace tf {

struct Material;

// What every lit draw of one camera shares, laid out as the shaders' "Frame" uniform block
// (std140: each row four floats).
struct FrameBlock {
    Mat4 viewProj{1.0f};
    Mat4 shadowMatrix{1.0f};
    Vec4 cameraPos{0};
    Vec4 lightDir{0, -1, 0, 0};
    Vec4 lightColor{0};
    Vec4 ambient{0};
    Vec4 fog{0};         // rgb colour, a density (0: none)
    Vec4 seeFrom{0};     // the camera's end of the sight line, and the opening's radius
    Vec4 seeTo{0};       // the tank's end
    Vec4 shadowTexel{0}; // one texel: in world units, in map units
    Vec4 shadowArea{0};  // xz centre, radius
    Vec4 pointPos[4]{};  // position, range
    Vec4 pointColor[4]{};
    int pointCount[4]{};
};

// The mesh shader built once for each combination of what a draw needs (a texture, lighting,
// the see-through opening): a software rasteriser runs both sides of every branch, so each
// draw runs only the work its material has. The per-camera uniforms live in one buffer bound
// once, which every variant reads.
class MeshPrograms {
public:
    // Per-draw uniform locations of one variant.
    struct DrawUniforms {
        int model, normalMatrix, uvTransform, color, emission, specular;
    };
    static constexpr int count = 16;

    MeshPrograms() = default;
    ~MeshPrograms();
    MeshPrograms(const MeshPrograms&) = delete;
    MeshPrograms& operator=(const MeshPrograms&) = delete;

    // Builds every variant for shadow lookups of this many taps (0: none).
    bool build(int shadowTaps, std::string& error);
    int shadowTaps() const { return taps_; }
    // The variant a material needs; seeThroughOn: the chase camera's opening is in use;
    // pointLit: a point light reaches the draw.
    static int variantOf(const Material& m, bool seeThroughOn, bool pointLit);
    // Uploads the frame's shared uniforms; the next use() binds a program afresh.
    void setFrame(const FrameBlock& frame);
    // Makes variant the current program (when it is not) and gives its per-draw locations.
    const DrawUniforms& use(int variant);

private:
    std::array<ShaderProgram, count> programs_;
    std::array<DrawUniforms, count> draw_{};
    unsigned buffer_ = 0;
    int taps_ = -1;
    int current_ = -1;
};

} // namespace tf
