/*
 * Places the camera rig behind its target after each update. place() takes a smoothed flat heading
 * from followDirection(), derives the goal position from it, lets unobstructed() pull that in
 * front of walls, and turns the rig towards the focus above the target. unobstructed() also
 * records in blocked_ whether the camera could not get clear, which openSightLine() reads
 * afterwards to set the shared see-through line, so that order matters.
 */
#include "platform/kits/ChaseCamera.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"

namespace tf {

void ChaseCamera::nextView()
{
    if (views.empty()) {
        return;
    }
    // The index starts at -1, so the first call applies entry 0; three views then run 0, 1, 2, 0.
    viewIndex_ = (viewIndex_ + 1) % static_cast<int>(views.size());
    followHeight = views[static_cast<std::size_t>(viewIndex_)].height;
    followDistance = views[static_cast<std::size_t>(viewIndex_)].distance;
}

Camera* ChaseCamera::viewCamera() const
{
    return gameObject().getComponentInChildren<Camera>(true).get();
}

namespace {

bool isPartOf(const GameObject& o, const GameObject& root)
{
    for (const GameObject* p = &o; p; p = p->parent()) {
        if (p == &root) {
            return true;
        }
    }
    return false;
}

} // namespace

Vec3 ChaseCamera::aimDirection(const GameObject& t) const
{
    // The turret's heading when the target has one, so the view looks where the gun points.
    const GameObject* aim = nullptr;
    // Only direct children are looked at, and if several active ones carry the name the last wins.
    for (const auto& child : t.children()) {
        if (child->name() == aimChild && child->activeSelf()) {
            aim = child.get();
        }
    }
    Vec3 f = (aim ? aim : &t)->transform().forward();
    f.y = 0;
    // A heading pointing straight up or down has no flat part to normalize, so it falls back to
    // +Z.
    return glm::length(f) > 1e-4f ? glm::normalize(f) : Vec3(0, 0, 1);
}

Vec3 ChaseCamera::followDirection(const GameObject& t, float dt, bool immediate)
{
    const Vec3 aim = aimDirection(t);
    // heading_ starts as zero and has unit length once set, so a short one means no heading yet.
    if (immediate || !smoothFollow || glm::length(heading_) < 0.5f) {
        heading_ = aim;
        return heading_;
    }
    // Swings round after the turret at yawDamping, never snapping with a quick traverse.
    const float k = 1 - std::exp(-yawDamping * dt);
    const Vec3 blended = heading_ + (aim - heading_) * k;
    // Opposite headings can cancel out in the blend; the aim is then taken directly, as a zero
    // vector cannot be normalized.
    heading_ = glm::length(blended) > 1e-4f ? glm::normalize(blended) : aim;
    return heading_;
}

Vec3 ChaseCamera::unobstructed(const GameObject& t, const Vec3& focus, const Vec3& wanted) const
{
    PhysicsWorld* world = Engine::current().findSystem<PhysicsWorld>();
    const Vec3 ray = wanted - focus;
    const float length = glm::length(ray);
    if (!world || length < 1e-3f) {
        return wanted;
    }
    const Vec3 dir = ray / length;
    blocked_ = false;
    RaycastHit hit;
    // Level geometry only: bodies (tanks, shells, crates that fly) move out of the way. The
    // ray starts inside the target, which it does not report.
    if (world->raycast(focus, dir, length + clearance, hit) && !hit.rigidbody && hit.collider &&
        !isPartOf(hit.collider->gameObject(), t)) {
        // With clearance 0.6 and minimum distance 5, a wall at 8 puts the camera at 7.4. A wall at
        // 4 would leave 3.4, so the camera stays at 5, beyond the wall, and is marked blocked.
        blocked_ = hit.distance - clearance < minimumDistance;
        return focus + dir * std::max(hit.distance - clearance, minimumDistance);
    }
    return wanted;
}

void ChaseCamera::place(float dt, bool immediate)
{
    const GameObject* t = target.get();
    if (!t) {
        return;
    }
    Transform& tr = transform();
    const Vec3 dir = followDirection(*t, dt, immediate);
    const Vec3 goal = t->transform().position() - dir * followDistance + Vec3(0, followHeight, 0);
    const Vec3 focus = t->transform().position() + Vec3(0, lookAtHeight, 0);
    if (immediate || !smoothFollow) {
        const Vec3 clear = unobstructed(*t, focus, goal);
        tr.setPosition(clear);
        tr.setRotation(lookRotation(focus - clear));
        openSightLine(focus, clear);
        return;
    }
    // Exponential easing depends on elapsed time and not on frame count: at damping 6 and 1/60 s
    // it closes about 9.5% of the gap.
    const float k = 1 - std::exp(-positionDamping * dt);
    // Eased towards the goal, then pulled in along the line to the tank past anything solid.
    const Vec3 p = unobstructed(*t, focus, tr.position() + (goal - tr.position()) * k);
    tr.setPosition(p);
    const float r = 1 - std::exp(-rotationDamping * dt);
    tr.setRotation(glm::slerp(tr.rotation(), lookRotation(focus - p), r));
    openSightLine(focus, p);
}

void ChaseCamera::openSightLine(const Vec3& focus, const Vec3& camera) const
{
    SeeThroughLine& see = RenderSettings::seeThrough;
    // The null test comes first because two missing cameras would compare equal.
    see.on = blocked_ && viewCamera() && viewCamera() == Camera::main();
    see.from = camera;
    see.to = focus;
}

void ChaseCamera::onDisable()
{
    // The setting is shared, and a disabled rig no longer updates it, so an opened line would
    // otherwise stay open.
    RenderSettings::seeThrough.on = false;
}

void ChaseCamera::snap()
{
    place(0, true);
    placed_ = target.get() != nullptr;
}

void ChaseCamera::lateUpdate()
{
    // Jumps into place until a target has been followed once, so the camera does not glide in from
    // wherever the rig stood.
    place(Time::deltaTime(), !placed_);
    placed_ = placed_ || target.get() != nullptr;
}

} // namespace tf
