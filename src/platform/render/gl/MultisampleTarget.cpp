/*
 * Owns a framebuffer with multisampled colour and depth, and blits its colour into another
 * framebuffer. resize() must succeed before resolveInto(), and returns at once when nothing
 * changed. Any change frees the old objects and starts over, which also makes the next resolve
 * check for errors again.
 */
#include "platform/render/gl/MultisampleTarget.h"

#include <epoxy/gl.h>

namespace tf {

MultisampleTarget::~MultisampleTarget()
{
    release();
}

void MultisampleTarget::release()
{
    glDeleteFramebuffers(1, &fbo_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = samples_ = 0;
    verified_ = false;
}

bool MultisampleTarget::resize(int width, int height, int samples)
{
    if (fbo_ && width == width_ && height == height_ && samples == samples_) {
        return true;
    }
    release();
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool ok = glGetError() == GL_NO_ERROR &&
                    glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        release();
        return false;
    }
    // Recorded only on success: after a refusal release() has left fbo_ at 0, so the next call
    // tries again.
    width_ = width;
    height_ = height;
    samples_ = samples;
    return true;
}

bool MultisampleTarget::resolveInto(unsigned framebuffer)
{
    // The first resolve after a resize tells whether this pairing of formats works.
    if (!verified_) {
        // Errors from earlier calls are drained here, so that the check below sees only those of
        // this resolve.
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    // Once a resolve has worked, later ones skip the error query until release() resets verified_.
    const bool ok = verified_ || glGetError() == GL_NO_ERROR;
    verified_ = ok;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    return ok;
}

} // namespace tf
