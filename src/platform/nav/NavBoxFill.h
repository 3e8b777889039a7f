#pragma once

class rcContext;
struct rcConfig;
struct rcHeightfield;

namespace tf {

struct NavBuildBox;

// Adds a box to the height field as solid: its triangles alone would leave a hollow inside
// whose floor counts as walkable. Its top is walkable where it is no steeper than minUp allows
// (minUp is the cosine of the steepest walkable slope).
void fillBox(rcContext& ctx, rcHeightfield& hf, const NavBuildBox& box, const rcConfig& cfg,
             float minUp);

} // namespace tf
