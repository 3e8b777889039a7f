#include "platform/kits/ChaseCamera.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace tf {

void ChaseCamera::nextView()
{
    if (views.empty()) {
        return;
    }
    viewIndex_ = (viewIndex_ + 1) % static_cast<int>(views.size());
    followHeight = views[static_cast<std::size_t>(viewIndex_)].height;
    followDistance = views[static_cast<std::size_t>(viewIndex_)].distance;
}

Camera* ChaseCamera::viewCamera() const
{
    return gameObject().getComponentInChildren<Camera>(true).get();
}

Vec3 ChaseCamera::desiredPosition(const GameObject& t) const
{
    Vec3 f = t.transform().forward();
    f.y = 0;
    f = glm::length(f) > 1e-4f ? glm::normalize(f) : Vec3(0, 0, 1);
    return t.transform().position() - f * followDistance + Vec3(0, followHeight, 0);
}

void ChaseCamera::place(float dt, bool immediate)
{
    const GameObject* t = target.get();
    if (!t) {
        return;
    }
    Transform& tr = transform();
    const Vec3 goal = desiredPosition(*t);
    const Vec3 focus = t->transform().position() + Vec3(0, lookAtHeight, 0);
    if (immediate || !smoothFollow) {
        tr.setPosition(goal);
        tr.setRotation(lookRotation(focus - goal));
        return;
    }
    const float k = 1 - std::exp(-positionDamping * dt);
    const Vec3 p = tr.position() + (goal - tr.position()) * k;
    tr.setPosition(p);
    const float r = 1 - std::exp(-rotationDamping * dt);
    tr.setRotation(glm::slerp(tr.rotation(), lookRotation(focus - p), r));
}

void ChaseCamera::snap()
{
    place(0, true);
    placed_ = target.get() != nullptr;
}

void ChaseCamera::lateUpdate()
{
    place(Time::deltaTime(), !placed_);
    placed_ = placed_ || target.get() != nullptr;
}

} // namespace tf
