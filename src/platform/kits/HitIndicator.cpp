/*
 * Points an arrow at the source of the latest hit. A report only stores the origin in static
 * fields; the next lateUpdate takes it, restarts the age and plays the sound. While the age is
 * below seconds, the bearing is worked out again each frame, so the arrow follows the camera as it
 * turns. Of several reports before one lateUpdate, the last one counts.
 */
#include "platform/kits/HitIndicator.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace tf {

void HitIndicator::report(const Vec3& origin)
{
    pending_ = true;
    origin_ = origin;
}

float HitIndicator::bearing(const Vec3& position, const Vec3& forward, const Vec3& origin)
{
    // Looking almost straight up or down leaves no usable ground direction, so +z stands in and
    // normalize never gets a zero vector.
    const Vec2 ahead = glm::length(Vec2(forward.x, forward.z)) > 1e-4f
                           ? glm::normalize(Vec2(forward.x, forward.z))
                           : Vec2(0, 1);
    const Vec2 to = Vec2(origin.x - position.x, origin.z - position.z);
    // Right of ahead (x, z) = (ahead.y, -ahead.x) in this left-handed world.
    const float right = to.x * ahead.y - to.y * ahead.x;
    // With the camera at the origin looking along +z and a shot from (10, 0, 0), right is 10 and
    // the dot product 0, which gives 90 degrees.
    return glm::degrees(std::atan2(right, glm::dot(to, ahead)));
}

void HitIndicator::lateUpdate()
{
    if (pending_) {
        pending_ = false;
        shown_ = origin_;
        age_ = 0;
        if (Ref<AudioSource> clang = gameObject().getComponent<AudioSource>()) {
            clang->play();
        }
    }
    Image* a = arrow.get();
    if (!a) {
        return;
    }
    age_ += Time::unscaledDeltaTime();
    const bool on = age_ < seconds;
    if (a->gameObject().activeSelf() != on) {
        a->gameObject().setActive(on);
    }
    const Camera* cam = Camera::main();
    if (!on || !cam) {
        return;
    }
    const float deg = bearing(cam->transform().position(), cam->transform().forward(), shown_);
    const float rad = glm::radians(deg);
    if (Ref<RectTransform> r = a->gameObject().getComponent<RectTransform>()) {
        // Canvas y runs down, so 0 degrees gives (0, -ringRadius), the top of the ring.
        r->anchoredPosition = Vec2(std::sin(rad), -std::cos(rad)) * ringRadius;
    }
    a->gameObject().transform().setLocalEulerAngles(Vec3(0, 0, deg));
    // Stays at 0.9 until 0.4 s are left, then falls evenly to zero.
    a->color.a = 0.9f * std::clamp((seconds - age_) / 0.4f, 0.0f, 1.0f);
}

} // namespace tf
