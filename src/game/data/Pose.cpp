/*
 * Reads a ground pose or a bare position from JSON; parsePose hands its position to parsePosition,
 * so both obey kWorldLimit.
 */
#include "game/data/Pose.h"

#include "game/data/JsonNode.h"

namespace game {

Pose parsePose(const JsonNode& node)
{
    node.expectObject({"position", "yaw"});
    Pose pose;
    pose.position = parsePosition(node.required("position"));
    pose.yaw = node.floatingOr("yaw", -360.0f, 360.0f, 0.0f);
    return pose;
}

tf::Vec3 parsePosition(const JsonNode& node)
{
    return node.vec3(-kWorldLimit, kWorldLimit);
}

} // namespace game
