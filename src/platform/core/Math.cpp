/*
 * Converts between hex and float colors, Euler angles and quaternions, and directions and
 * rotations. quatFromEuler() and eulerFromQuat() must share one order, yaw * pitch * roll, or a
 * round trip would change the rotation.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace tf {

Color Color::fromHex(unsigned rgb, float alpha)
{
    // 0xFF8000 gives r = 255/255 = 1, g = 128/255, about 0.502, and b = 0.
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
            alpha};
}

Quat quatFromEuler(const Vec3& degrees)
{
    const Vec3 r = glm::radians(degrees);
    const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

float wrapDegrees(float degrees)
{
    // fmod keeps the sign: -450 gives -90, which the next step lifts to 270.
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) {
        d += 360.0f;
    }
    // fmod of a tiny negative number can round up to exactly 360.
    return d >= 360.0f ? 0.0f : d;
}

Vec3 eulerFromQuat(const Quat& q)
{
    // m[col][row]; R = Ry * Rx * Rz, so R[1][2] = -sin(pitch).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float r12 = m[2][1];
    // Rounding can push the value just past 1, where asin gives NaN.
    const float sinPitch = std::clamp(-r12, -1.0f, 1.0f);
    float x = std::asin(sinPitch);
    float y = 0;
    float z = 0;
    // Both atan2 calls rely on a shared factor cos(pitch), which vanishes near 90 degrees. There
    // only yaw and roll combined can be told: pitch 90, yaw 30, roll 10 comes back as yaw 20, roll
    // 0.
    if (std::abs(sinPitch) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold roll into yaw.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)),
            wrapDegrees(glm::degrees(z))};
}

Quat lookRotation(const Vec3& direction, const Vec3& up)
{
    const float len = glm::length(direction);
    if (len < 1e-6f) {
        return Quat(1, 0, 0, 0);
    }
    const Vec3 f = direction / len;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight along up: any right vector will do.
        r = glm::cross(std::abs(f.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

} // namespace tf
