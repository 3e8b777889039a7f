/*
 * Derives the rolling of tracks and wheels from how far the object moved and turned since the last
 * frame, with no input from whatever drives it. Belts and wheels are registered first;
 * lateUpdate() then applies the same per-side distance to both.
 */
#include "platform/kits/TrackAnimator.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"

namespace tf {

void TrackAnimator::addTrack(MeshRenderer& belt, float side, float pitch)
{
    tracks_.push_back({Ref<MeshRenderer>(belt), side, pitch});
}

void TrackAnimator::addWheel(GameObject& wheel, float radius, float side)
{
    wheels_.push_back({Ref<GameObject>(wheel), radius, side});
}

void TrackAnimator::lateUpdate()
{
    const Vec3 position = transform().position();
    Vec3 forward = transform().forward();
    forward.y = 0;
    // Facing straight up or down leaves no horizontal direction, so the last one is kept.
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : lastForward_;
    if (!seen_ || Time::deltaTime() <= 0) {
        lastPosition_ = position;
        lastForward_ = forward;
        seen_ = true;
        return;
    }
    const float ahead = glm::dot(position - lastPosition_, forward);
    // Yaw turned this frame, positive to the right (clockwise seen from above).
    const float turn = std::atan2(lastForward_.z * forward.x - lastForward_.x * forward.z,
                                  glm::dot(lastForward_, forward));
    // Stored before the jump test, so the frame after a jump measures from the new place.
    lastPosition_ = position;
    lastForward_ = forward;
    // A jump (placed at a level's start, respawned) is not driving.
    if (std::abs(ahead) > 5.0f) {
        return;
    }
    for (Track& t : tracks_) {
        if (MeshRenderer* r = t.belt.get()) {
            // Turning right by 0.1 on the spot moves a track at side 1.5 by -0.15 and its opposite
            // by +0.15.
            const float moved = ahead - turn * t.side;
            // Wrapping at a whole number of repeats keeps the offset small without a visible skip.
            r->material.textureOffset.y = std::fmod(r->material.textureOffset.y + moved / t.pitch,
                                                    64.0f);
        }
    }
    for (Wheel& w : wheels_) {
        if (GameObject* o = w.object.get()) {
            const float moved = ahead - turn * w.side;
            w.angle = std::fmod(w.angle + glm::degrees(moved / w.radius), 360.0f);
            o->transform().setLocalEulerAngles(Vec3(w.angle, 0, 0));
        }
    }
}

} // namespace tf
