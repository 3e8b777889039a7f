/*
 * Turns an oriented box into solid spans of a Recast height field. fillBox() finds the cells under
 * the box's world bounds and asks BoxColumns where the vertical line through each cell centre
 * enters and leaves the box. That interval, rounded out to whole cell heights, becomes one span,
 * marked walkable or not by the face the line leaves through.
 */
#include "platform/nav/NavBoxFill.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <Recast.h>

#include "platform/nav/NavBuildInput.h"

namespace tf {

namespace {

// An oriented box seen from the columns of the height field: what each column needs, worked out
// once per box rather than once per column.
struct BoxColumns {
    BoxColumns(const NavBuildBox& box, float minUp)
        : inverse(glm::inverse(glm::normalize(box.rotation))),
          dir(inverse * Vec3(0, 1, 0)),
          half(box.size * 0.5f),
          center(box.center)
    {
        const Quat rotation = glm::normalize(box.rotation);
        for (int i = 0; i < 3; ++i) {
            Vec3 axis(0);
            axis[i] = 1;
            // The absolute value covers both faces on this axis, as either may be the one turned
            // up. With minUp 0.7, a box rolled 30 degrees about z has its y faces at 0.87
            // (walkable) and its x faces at 0.5 (not).
            walkableTop[i] = std::abs((rotation * axis).y) >= minUp;
        }
    }

    // The vertical extent of the box along the column through (x, z), and whether its upper
    // face there is flat enough to walk on; false when the column misses the box.
    bool column(float x, float z, float& low, float& high, bool& walkable) const
    {
        // In the box's frame the column is origin + t * dir. It starts at world height 0 and dir
        // has unit length, so t is the world height itself and low and high need no converting.
        const Vec3 origin = inverse * (Vec3(x, 0, z) - center);
        low = -std::numeric_limits<float>::infinity();
        high = std::numeric_limits<float>::infinity();
        int topAxis = 1;
        for (int i = 0; i < 3; ++i) {
            // The column runs parallel to this pair of faces, so it lies between them all the way
            // or misses the box; dividing by dir here would blow up.
            if (std::abs(dir[i]) < 1e-6f) {
                if (std::abs(origin[i]) > half[i]) {
                    return false;
                }
                continue;
            }
            float t0 = (-half[i] - origin[i]) / dir[i];
            float t1 = (half[i] - origin[i]) / dir[i];
            if (t0 > t1) {
                std::swap(t0, t1);
            }
            low = std::max(low, t0);
            // The nearest exit is the top of the box in this column, so its axis tells which face
            // is walked on. An unrotated box 2 high centred at y 5 gives low 4 and high 6.
            if (t1 < high) {
                high = t1;
                topAxis = i;
            }
        }
        walkable = walkableTop[topAxis];
        return low < high;
    }

    Quat inverse;
    Vec3 dir;
    Vec3 half;
    Vec3 center;
    bool walkableTop[3] = {false, false, false};
};

} // namespace

void fillBox(rcContext& ctx, rcHeightfield& hf, const NavBuildBox& box, const rcConfig& cfg,
             float minUp)
{
    const Quat rotation = glm::normalize(box.rotation);
    const Vec3 half = box.size * 0.5f;
    // Half size of the world-aligned bounds: a 2 x 2 x 2 box turned 45 degrees about y reaches
    // 1.41 in x and z.
    Vec3 extent(0);
    for (int i = 0; i < 3; ++i) {
        Vec3 axis(0);
        axis[i] = half[i];
        extent += glm::abs(rotation * axis);
    }
    // The limits are clamped to the field; a box wholly beside it gives a first cell past the last
    // one, and the loops do nothing.
    const int x0 = std::max(
        0, static_cast<int>(std::floor((box.center.x - extent.x - cfg.bmin[0]) / cfg.cs)));
    const int x1 = std::min(cfg.width - 1, static_cast<int>(std::floor(
                                               (box.center.x + extent.x - cfg.bmin[0]) / cfg.cs)));
    const int z0 = std::max(
        0, static_cast<int>(std::floor((box.center.z - extent.z - cfg.bmin[2]) / cfg.cs)));
    const int z1 = std::min(cfg.height - 1, static_cast<int>(std::floor(
                                                (box.center.z + extent.z - cfg.bmin[2]) / cfg.cs)));
    const BoxColumns columns(box, minUp);
    for (int cz = z0; cz <= z1; ++cz) {
        for (int cx = x0; cx <= x1; ++cx) {
            float low = 0;
            float high = 0;
            bool walkable = false;
            const float x = cfg.bmin[0] + (static_cast<float>(cx) + 0.5f) * cfg.cs;
            const float z = cfg.bmin[2] + (static_cast<float>(cz) + 0.5f) * cfg.cs;
            if (!columns.column(x, z, low, high, walkable)) {
                continue;
            }
            // Rounded down here and up below: with ch 0.2 and bmin y 0, heights 0.5 to 1.1 become
            // cells 2 to 6. Stopping at RC_SPAN_MAX_HEIGHT - 1 leaves room for smin + 1, so a span
            // is at least one cell thick and the second clamp's bounds stay in order.
            const int smin = std::clamp(static_cast<int>(std::floor((low - cfg.bmin[1]) / cfg.ch)),
                                        0, RC_SPAN_MAX_HEIGHT - 1);
            const int smax = std::clamp(static_cast<int>(std::ceil((high - cfg.bmin[1]) / cfg.ch)),
                                        smin + 1, RC_SPAN_MAX_HEIGHT);
            rcAddSpan(&ctx, hf, cx, cz, static_cast<unsigned short>(smin),
                      static_cast<unsigned short>(smax), walkable ? RC_WALKABLE_AREA : RC_NULL_AREA,
                      cfg.walkableClimb);
        }
    }
}

} // namespace tf
