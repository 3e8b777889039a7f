/*
 * Turns a camera's pose and lens settings into view and projection matrices, and uses them to
 * convert between world points and screen pixels. Enabled cameras are registered with the render
 * world, whose list main() searches. The pose is read through RenderPose, and the aspect ratio
 * comes from the viewport after it is rounded to pixels, so both conversions work with the same
 * rectangle.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/RenderPose.h"
#include "platform/render/RenderWorld.h"

namespace tf {

namespace {

// The world is left-handed (+Z forward); OpenGL's view space looks down -Z.
const Mat4 flipZ = glm::scale(Mat4(1.0f), Vec3(1, 1, -1));

} // namespace

Camera::~Camera()
{
    if (RenderWorld* w = RenderWorld::find()) {
        w->remove(this);
    }
}

void Camera::onEnable()
{
    RenderWorld::current().add(this);
}

void Camera::onDisable()
{
    RenderWorld::current().remove(this);
}

PixelRect Camera::pixelRect(int screenWidth, int screenHeight) const
{
    const auto sw = static_cast<float>(screenWidth);
    const auto sh = static_cast<float>(screenHeight);
    // Edges are clamped, not the size: x 0.75 with w 0.5 on an 800-pixel screen covers 600 to 800.
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f) * sw;
    const float y0 = std::clamp(rect.y, 0.0f, 1.0f) * sh;
    const float x1 = std::clamp(rect.x + rect.w, 0.0f, 1.0f) * sw;
    const float y1 = std::clamp(rect.y + rect.h, 0.0f, 1.0f) * sh;
    PixelRect r;
    r.x = static_cast<int>(std::lround(x0));
    r.y = static_cast<int>(std::lround(y0));
    // Subtracting rounded edges lets neighbouring viewports meet without a gap: two halves of 801
    // pixels become 401 and 400. The minimum of 1 keeps aspect() from dividing by zero.
    r.w = std::max(1, static_cast<int>(std::lround(x1)) - r.x);
    r.h = std::max(1, static_cast<int>(std::lround(y1)) - r.y);
    return r;
}

float Camera::aspect(int screenWidth, int screenHeight) const
{
    const PixelRect r = pixelRect(screenWidth, screenHeight);
    return static_cast<float>(r.w) / static_cast<float>(r.h);
}

Mat4 Camera::cameraToWorld() const
{
    // Scale is left out so a scaled parent does not distort the view.
    const Mat4 m = RenderPose::worldMatrix(gameObject());
    const Vec3 x = glm::normalize(Vec3(m[0])), y = glm::normalize(Vec3(m[1]));
    const Vec3 z = glm::normalize(Vec3(m[2]));
    return Mat4(Vec4(x, 0), Vec4(y, 0), Vec4(z, 0), m[3]);
}

Vec3 Camera::position() const
{
    return Vec3(RenderPose::worldMatrix(gameObject())[3]);
}

Mat4 Camera::viewMatrix() const
{
    // The inverse must apply first, giving camera space with +Z ahead; the flip then puts a point
    // 5 units ahead at z = -5.
    return flipZ * glm::inverse(cameraToWorld());
}

Mat4 Camera::projectionMatrix(float aspectRatio) const
{
    // Keeps far beyond near, as equal planes would divide by zero in the projection: near 0.3 with
    // far 0 uses 0.301.
    const float nearZ = std::max(nearClip, 1e-4f);
    const float farZ = std::max(farClip, nearZ + 1e-3f);
    if (orthographic) {
        const float h = orthographicSize;
        const float w = h * aspectRatio;
        return glm::ortho(-w, w, -h, h, nearZ, farZ);
    }
    // The tangent of half the angle is 0 at 0 degrees and unbounded at 180, so both ends are kept
    // out.
    const float fov = std::clamp(fieldOfView, 0.01f, 179.0f);
    return glm::perspective(glm::radians(fov), aspectRatio, nearZ, farZ);
}

Vec3 Camera::worldToScreenPoint(const Vec3& world, int screenWidth, int screenHeight) const
{
    const PixelRect r = pixelRect(screenWidth, screenHeight);
    const Vec4 view = viewMatrix() * Vec4(world, 1);
    const Vec4 clip = projectionMatrix(aspect(screenWidth, screenHeight)) * view;
    // Stops a division by zero for points level with a perspective camera. Behind it w is negative
    // and x and y come out mirrored, so check the returned z before using them.
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    const Vec3 ndc = Vec3(clip) / w;
    const float px = static_cast<float>(r.x) + (ndc.x * 0.5f + 0.5f) * static_cast<float>(r.w);
    const float pyUp = static_cast<float>(r.y) + (ndc.y * 0.5f + 0.5f) * static_cast<float>(r.h);
    return Vec3(px, static_cast<float>(screenHeight) - pyUp, -view.z);
}

Ray Camera::screenPointToRay(const Vec2& screen, int screenWidth, int screenHeight) const
{
    const PixelRect r = pixelRect(screenWidth, screenHeight);
    const float yUp = static_cast<float>(screenHeight) - screen.y;
    // Maps the viewport to -1..1: on a full 800-pixel width, x = 600 gives 0.5.
    const float nx = (screen.x - static_cast<float>(r.x)) / static_cast<float>(r.w) * 2 - 1;
    const float ny = (yUp - static_cast<float>(r.y)) / static_cast<float>(r.h) * 2 - 1;
    const Mat4 inv = glm::inverse(projectionMatrix(aspect(screenWidth, screenHeight)) *
                                  viewMatrix());
    // Unprojecting the pixel on both the near and far planes serves perspective and orthographic
    // views alike. The ray therefore starts on the near plane, not at the camera's position.
    Vec4 nearP = inv * Vec4(nx, ny, -1, 1);
    Vec4 farP = inv * Vec4(nx, ny, 1, 1);
    // The inverse projection leaves w other than 1, so each point needs this divide before the two
    // are subtracted.
    nearP /= nearP.w;
    farP /= farP.w;
    return Ray{Vec3(nearP), glm::normalize(Vec3(farP - nearP))};
}

Camera* Camera::main()
{
    RenderWorld* w = RenderWorld::find();
    if (!w) {
        return nullptr;
    }
    // The lowest depth wins, the earliest joined among equals, as camerasByDepth() orders them.
    Camera* tagged = nullptr;
    Camera* lowest = nullptr;
    for (Camera* c : w->cameras()) {
        // The strict comparison keeps the earlier camera on a tie.
        if (!lowest || c->depth < lowest->depth) {
            lowest = c;
        }
        if (c->gameObject().compareTag("MainCamera") && (!tagged || c->depth < tagged->depth)) {
            tagged = c;
        }
    }
    // A tag outranks depth: a tagged camera at depth 5 is chosen over an untagged one at -1. With
    // no enabled cameras the result is null.
    return tagged ? tagged : lowest;
}

} // namespace tf
