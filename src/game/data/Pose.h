#pragma once

#include "platform/core/Math.h"

namespace game {

class JsonNode;

// A ground pose: where an object stands and which way it faces (yaw in degrees about +Y;
// 0 faces +Z, 90 faces +X).
struct Pose {
    tf::Vec3 position{0, 0, 0};
    float yaw = 0;

    // The rotation as Euler angles, as the transform takes them.
    tf::Vec3 eulerAngles() const { return {0, yaw, 0}; }
};

// World coordinates stay within this distance of the origin on each axis.
inline constexpr float kWorldLimit = 5000.0f;

// {"position": [x, y, z], "yaw": degrees}; yaw is optional and defaults to 0.
Pose parsePose(const JsonNode& node);
// [x, y, z] within the world limit.
tf::Vec3 parsePosition(const JsonNode& node);

} // namespace game
