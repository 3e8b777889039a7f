#pragma once

#include <optional>

#include "platform/core/Math.h"

namespace tools {

// Where to point a gun whose shells leave at speed and fall under gravity (a positive
// magnitude), to strike target from muzzle: the world yaw (degrees, 0 along +z, positive
// towards +x) and the elevation above the horizontal (degrees) of the flatter of the two arcs.
struct GunLay {
    float yaw = 0;
    float elevation = 0;
    float flightTime = 0; // seconds
};

// The lay for a still target; none when the target is out of reach at that speed.
std::optional<GunLay> layGun(const tf::Vec3& muzzle, const tf::Vec3& target, float speed,
                             float gravity);

// The lay for a target moving at velocity: aimed where it will be when the shell arrives.
std::optional<GunLay> layGunLeading(const tf::Vec3& muzzle, const tf::Vec3& target,
                                    const tf::Vec3& velocity, float speed, float gravity);

// Yaw (degrees, as GunLay) and elevation (degrees) of a direction.
float yawOf(const tf::Vec3& direction);
float elevationOf(const tf::Vec3& direction);
// The signed shorter turn from one angle to another, in -180..180.
float turnBetween(float fromDegrees, float toDegrees);

} // namespace tools
