/*
 * Gives the caller an offscreen image to draw a view into, then draws that image smoothed into
 * another framebuffer. The order is init() once, then for each view target(), the caller's
 * drawing, and drawInto(), which takes its size from the image.
 */
#include "platform/render/gl/EdgeSmoothing.h"

#include <epoxy/gl.h>

#include "platform/render/gl/RenderTarget.h"
#include "platform/render/gl/Shaders.h"

namespace tf {

EdgeSmoothing::EdgeSmoothing() : image_(std::make_unique<RenderTarget>())
{
}

EdgeSmoothing::~EdgeSmoothing()
{
    glDeleteVertexArrays(1, &emptyVao_);
}

bool EdgeSmoothing::init(std::string& error)
{
    if (!program_.build("smooth", shaders::skyVertex, shaders::smoothFragment, error)) {
        return false;
    }
    program_.use();
    // Sampler 0 matches the GL_TEXTURE0 unit bound in drawInto(); it is set once, as a program
    // keeps its uniforms.
    program_.set("uScene", 0);
    glGenVertexArrays(1, &emptyVao_);
    return true;
}

unsigned EdgeSmoothing::target(int width, int height)
{
    return image_->resize(width, height) ? image_->framebuffer() : 0;
}

void EdgeSmoothing::release()
{
    image_->release();
}

void EdgeSmoothing::drawInto(unsigned framebuffer)
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, image_->width(), image_->height());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // A scissor box left on by earlier drawing would cut the copy short.
    glDisable(GL_SCISSOR_TEST);
    program_.use();
    // One texel in texture coordinates, about 0.00078 by 0.00139 for 1280 x 720, lets the shader
    // step to neighbouring pixels.
    program_.set("uTexel", Vec2(1.0f / static_cast<float>(image_->width()),
                                1.0f / static_cast<float>(image_->height())));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, image_->colorTexture());
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Only the depth test is turned back on; blending and scissoring stay off for whatever draws
    // next.
    glEnable(GL_DEPTH_TEST);
}

} // namespace tf
