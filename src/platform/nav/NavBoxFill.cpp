#include "platform/nav/NavBoxFill.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <Recast.h>

#include "platform/nav/NavBuildInput.h"

namespace tf {

namespace {

// The vertical extent of an oriented box along the column through (x, z), and whether its
// upper face there is flat enough to walk on; false when the column misses the box.
bool boxColumn(const NavBuildBox& box, float x, float z, float minUp, float& low, float& high,
               bool& walkable)
{
    const Quat inverse = glm::inverse(glm::normalize(box.rotation));
    const Vec3 origin = inverse * (Vec3(x, 0, z) - box.center);
    const Vec3 dir = inverse * Vec3(0, 1, 0);
    const Vec3 half = box.size * 0.5f;
    low = -std::numeric_limits<float>::infinity();
    high = std::numeric_limits<float>::infinity();
    int topAxis = 1;
    for (int i = 0; i < 3; ++i) {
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
        if (t1 < high) {
            high = t1;
            topAxis = i;
        }
    }
    Vec3 axis(0);
    axis[topAxis] = 1;
    walkable = std::abs((glm::normalize(box.rotation) * axis).y) >= minUp;
    return low < high;
}

} // namespace

void fillBox(rcContext& ctx, rcHeightfield& hf, const NavBuildBox& box, const rcConfig& cfg,
             float minUp)
{
    const Quat rotation = glm::normalize(box.rotation);
    const Vec3 half = box.size * 0.5f;
    Vec3 extent(0);
    for (int i = 0; i < 3; ++i) {
        Vec3 axis(0);
        axis[i] = half[i];
        extent += glm::abs(rotation * axis);
    }
    const int x0 = std::max(
        0, static_cast<int>(std::floor((box.center.x - extent.x - cfg.bmin[0]) / cfg.cs)));
    const int x1 = std::min(cfg.width - 1, static_cast<int>(std::floor(
                                               (box.center.x + extent.x - cfg.bmin[0]) / cfg.cs)));
    const int z0 = std::max(
        0, static_cast<int>(std::floor((box.center.z - extent.z - cfg.bmin[2]) / cfg.cs)));
    const int z1 = std::min(cfg.height - 1, static_cast<int>(std::floor(
                                                (box.center.z + extent.z - cfg.bmin[2]) / cfg.cs)));
    for (int cz = z0; cz <= z1; ++cz) {
        for (int cx = x0; cx <= x1; ++cx) {
            float low = 0;
            float high = 0;
            bool walkable = false;
            const float x = cfg.bmin[0] + (static_cast<float>(cx) + 0.5f) * cfg.cs;
            const float z = cfg.bmin[2] + (static_cast<float>(cz) + 0.5f) * cfg.cs;
            if (!boxColumn(box, x, z, minUp, low, high, walkable)) {
                continue;
            }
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
