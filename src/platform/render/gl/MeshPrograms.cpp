/*
 * Compiles the mesh shader into 16 variants, numbered by four feature bits, and switches between
 * them. build() has to succeed before the rest, as it makes the shared uniform buffer and the
 * programs. Then setFrame() fills the buffer, variantOf() turns a material into a number, and
 * use() binds that program and returns its uniform locations.
 */
#include "platform/render/gl/MeshPrograms.h"

#include <epoxy/gl.h>

#include "platform/render/Material.h"
#include "platform/render/gl/Shaders.h"

namespace tf {

namespace {

constexpr int kTextured = 1;
constexpr int kLit = 2;
constexpr int kSeeThrough = 4;
constexpr int kPointLights = 8;
constexpr GLuint kFrameBinding = 0;

} // namespace

MeshPrograms::~MeshPrograms()
{
    glDeleteBuffers(1, &buffer_);
}

bool MeshPrograms::build(int shadowTaps, std::string& error)
{
    if (shadowTaps == taps_) {
        return true;
    }
    if (!buffer_) {
        glGenBuffers(1, &buffer_);
        glBindBuffer(GL_UNIFORM_BUFFER, buffer_);
        glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), nullptr, GL_DYNAMIC_DRAW);
        glBindBuffer(GL_UNIFORM_BUFFER, 0);
    }
    for (int v = 0; v < count; ++v) {
        // Each bit of v becomes a 0 or 1 define: v = 5 is 4 + 1, so TEXTURED and SEE_THROUGH are
        // 1, LIT and POINT_LIGHTS 0.
        const std::string defines = "#define SHADOW_TAPS " + std::to_string(shadowTaps) +
                                    "\n#define TEXTURED " + std::to_string(v & kTextured ? 1 : 0) +
                                    "\n#define LIT " + std::to_string(v & kLit ? 1 : 0) +
                                    "\n#define SEE_THROUGH " +
                                    std::to_string(v & kSeeThrough ? 1 : 0) +
                                    "\n#define POINT_LIGHTS " +
                                    std::to_string(v & kPointLights ? 1 : 0) + "\n";
        ShaderProgram& p = programs_[static_cast<std::size_t>(v)];
        if (!p.build("mesh", shaders::meshVertex, shaders::meshFragment, error, defines)) {
            // Forgetting the tap count makes the next build() try again instead of returning early
            // with a partly rebuilt set.
            taps_ = -1;
            return false;
        }
        glUniformBlockBinding(p.id(), glGetUniformBlockIndex(p.id(), "Frame"), kFrameBinding);
        p.use();
        p.set("uTexture", 0);
        p.set("uShadowMap", 1);
        draw_[static_cast<std::size_t>(v)] = {p.uniform("uModel"),       p.uniform("uNormalMatrix"),
                                              p.uniform("uUvTransform"), p.uniform("uColor"),
                                              p.uniform("uEmission"),    p.uniform("uSpecular")};
    }
    taps_ = shadowTaps;
    // The loop left the last variant bound, which current_ does not record.
    current_ = -1;
    return true;
}

int MeshPrograms::variantOf(const Material& m, bool seeThroughOn, bool pointLit)
{
    // Point lights need lighting, so an unlit material never gets that bit. Without the opening, a
    // textured, lit material reached by a point light gives 1 + 2 + 8 = 11, an unlit one 1.
    return (m.texture ? kTextured : 0) | (m.unlit ? 0 : kLit) |
           (m.seeThrough && seeThroughOn ? kSeeThrough : 0) |
           (pointLit && !m.unlit ? kPointLights : 0);
}

void MeshPrograms::setFrame(const FrameBlock& frame)
{
    glBindBuffer(GL_UNIFORM_BUFFER, buffer_);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(FrameBlock), &frame);
    glBindBufferBase(GL_UNIFORM_BUFFER, kFrameBinding, buffer_);
    current_ = -1;
}

const MeshPrograms::DrawUniforms& MeshPrograms::use(int variant)
{
    if (variant != current_) {
        programs_[static_cast<std::size_t>(variant)].use();
        current_ = variant;
    }
    return draw_[static_cast<std::size_t>(variant)];
}

} // namespace tf
