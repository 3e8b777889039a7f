#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tf {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// RGBA, components 0 to 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
    static Color fromHex(unsigned rgb, float alpha = 1.0f);
};

// World convention: Y up, +X right, +Z forward. Euler angles are degrees (x pitch, y yaw,
// z roll), applied roll first, then pitch, then yaw.
Quat quatFromEuler(const Vec3& degrees);
// Euler angles of a rotation, each in [0, 360).
Vec3 eulerFromQuat(const Quat& q);
// Rotation whose forward (+Z) points along direction with the given up; identity for a zero
// direction.
Quat lookRotation(const Vec3& direction, const Vec3& up = Vec3(0, 1, 0));
// Angle in [0, 360).
float wrapDegrees(float degrees);

} // namespace tf
