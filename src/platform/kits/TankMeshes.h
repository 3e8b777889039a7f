#pragma once

#include <vector>

#include "platform/render/Mesh.h"

namespace tf {

// Flat-shaded shapes for tanks made in code.

// A side profile (z forward, y up; a convex outline in either order) extruded across x from
// -width/2 to width/2: a hull with sloped plates.
std::shared_ptr<Mesh> makeProfileExtrusion(const std::vector<Vec2>& profileZY, float width);

// A top outline (x right, z forward; convex) raised from y 0 to height, the top outline
// scaled by topScale about the origin: a faceted turret with sloped sides.
std::shared_ptr<Mesh> makeTaperedPrism(const std::vector<Vec2>& outlineXZ, float height,
                                       float topScale);

// A track belt: a loop of length along z and height along y with round ends, width across
// x, open at the sides so the road wheels inside show. Texture v runs along the loop, one
// unit per treadPitch, so scrolling v moves the treads round it.
std::shared_ptr<Mesh> makeTrackBelt(float length, float height, float width, float treadPitch);

} // namespace tf
