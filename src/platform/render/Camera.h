#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace tf {

// Part of the screen a camera draws to, as fractions of its size; origin at the bottom left.
struct ViewportRect {
    float x = 0, y = 0, w = 1, h = 1;
};

// A viewport in pixels, origin at the bottom left (as glViewport takes it).
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A world-space ray.
struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};
};

// Looks along its object's forward axis (+Z) and draws the world into its viewport. Every
// enabled camera draws each frame, lowest depth first, so a main view, a minimap and a sight
// can share the screen. A Vignette on the same object post-processes its image.
class Camera final : public Component {
public:
    enum class ClearFlags { Sky, SolidColor, DepthOnly };

    Camera() = default;
    ~Camera() override;

    bool orthographic = false;
    float fieldOfView = 60;     // vertical, degrees (perspective)
    float orthographicSize = 5; // half the view's height in world units (orthographic)
    float nearClip = 0.3f;
    float farClip = 1000;
    float depth = 0;
    ViewportRect rect;
    ClearFlags clearFlags = ClearFlags::Sky;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    std::uint32_t cullingMask = 0xffffffffu; // bit n draws layer n
    bool allowFog = true;                    // a high map camera would otherwise see only fog
    // An orthographic view of a world that barely changes (a map over streets) may show it
    // from an image redrawn every worldFrames frames; liveLayers are drawn fresh over it each
    // frame. 1: the whole view is drawn every frame.
    int worldFrames = 1;
    std::uint32_t liveLayers = 0;
    // Said when what the view shows changed at once (another level): the image is redrawn.
    void redrawWorld() { ++worldVersion_; }
    int worldVersion() const { return worldVersion_; }

    bool draws(std::uint32_t layerBit) const { return (cullingMask & layerBit) != 0; }

    // Viewport on a screen of the given size; at least one pixel each way.
    PixelRect pixelRect(int screenWidth, int screenHeight) const;
    float aspect(int screenWidth, int screenHeight) const;
    // World to view space, OpenGL convention (the camera looks down -Z in view space).
    Mat4 viewMatrix() const;
    // View to clip space (OpenGL, depth -1..1).
    Mat4 projectionMatrix(float aspect) const;
    Vec3 position() const;

    // Pixel position on the screen (origin top left, y down, as the 2D overlay uses) and
    // distance in front of the camera in z; z < 0 means behind it.
    Vec3 worldToScreenPoint(const Vec3& world, int screenWidth, int screenHeight) const;
    // The ray from the camera through a screen pixel (origin top left).
    Ray screenPointToRay(const Vec2& screen, int screenWidth, int screenHeight) const;

    // The enabled camera tagged "MainCamera", else the enabled camera of lowest depth.
    static Camera* main();

    void onEnable() override;
    void onDisable() override;

private:
    Mat4 cameraToWorld() const;

    int worldVersion_ = 0;
};

} // namespace tf
