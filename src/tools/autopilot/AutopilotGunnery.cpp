/*
 * Solves a shell's arc in closed form for a still target, then repeats that solution to lead a
 * moving one. It keeps no state, and an empty result means the target is out of reach or the speed
 * is not positive.
 */
#include "tools/autopilot/AutopilotGunnery.h"

#include <cmath>

namespace tools {

float yawOf(const tf::Vec3& direction)
{
    return glm::degrees(std::atan2(direction.x, direction.z));
}

float elevationOf(const tf::Vec3& direction)
{
    const float flat = std::hypot(direction.x, direction.z);
    return glm::degrees(std::atan2(direction.y, flat));
}

float turnBetween(float fromDegrees, float toDegrees)
{
    // Whole turns drop out: from 170 to -170 the difference is -340, which comes back as 20.
    return std::remainder(toDegrees - fromDegrees, 360.0f);
}

std::optional<GunLay> layGun(const tf::Vec3& muzzle, const tf::Vec3& target, float speed,
                             float gravity)
{
    const tf::Vec3 d = target - muzzle;
    const float x = std::hypot(d.x, d.z);
    const float y = d.y;
    if (speed <= 0) {
        return std::nullopt;
    }
    GunLay lay;
    lay.yaw = yawOf(d);
    // The arc formula below divides by gravity * x, so these cases point straight along the line
    // to the target.
    if (gravity <= 0 || x < 1e-3f) {
        lay.elevation = elevationOf(d);
        lay.flightTime = glm::length(d) / speed;
        return lay;
    }
    const float v2 = speed * speed;
    // Negative beyond reach. At speed 20, gravity 10 and level ground, x = 40 gives exactly 0 and
    // a 45 degree lay.
    const float disc = v2 * v2 - gravity * (gravity * x * x + 2 * y * v2);
    if (disc < 0) {
        return std::nullopt;
    }
    const float angle = std::atan((v2 - std::sqrt(disc)) / (gravity * x));
    lay.elevation = glm::degrees(angle);
    lay.flightTime = x / (speed * std::cos(angle));
    return lay;
}

std::optional<GunLay> layGunLeading(const tf::Vec3& muzzle, const tf::Vec3& target,
                                    const tf::Vec3& velocity, float speed, float gravity)
{
    std::optional<GunLay> lay = layGun(muzzle, target, speed, gravity);
    // A few rounds of "aim where it will be after this flight" settle well within a degree.
    for (int i = 0; i < 3 && lay; ++i) {
        // Each round leads from the original target, so the lead is replaced, not added up.
        lay = layGun(muzzle, target + velocity * lay->flightTime, speed, gravity);
    }
    return lay;
}

} // namespace tools
