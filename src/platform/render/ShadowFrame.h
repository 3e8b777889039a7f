#pragma once

#include "platform/core/Math.h"

namespace tf {

// The sun's view of the ground around a focus point: an orthographic box along the light,
// radius units across each way. The box moves in steps of whole shadow-map texels, so edges
// stay still while the camera moves instead of crawling; with coarse steps it stays put for
// many frames, so what it holds can be kept.
struct ShadowFrame {
    Mat4 lightViewProj{1.0f}; // world to the shadow pass's clip space
    Mat4 toTexture{1.0f};     // world to shadow-map coordinates, 0..1 on each axis
    Vec3 centre{0};           // the snapped focus, where the covered area is centred
    float radius = 0;

    // step: the units the box moves by (rounded to whole texels; 0: one texel), so the focus
    // lies within half a step of the centre. depth: how far along the light the box reaches
    // each side of the focus.
    static ShadowFrame around(const Vec3& focus, float radius, const Vec3& lightDirection,
                              int mapSize, float step = 0, float depth = 160.0f);
};

// Where a view's shadows are centred: ahead of the camera on the ground, so the area it looks
// at (the tank and what lies before it) is covered.
Vec3 shadowFocus(const Vec3& cameraPosition, const Vec3& cameraForward, float ahead);

} // namespace tf
