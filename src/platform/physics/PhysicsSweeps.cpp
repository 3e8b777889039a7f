#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsInternals.h"
#include "platform/physics/Rigidbody.h"

namespace tf {

namespace {

// Every object a swept trigger touches on its way, not only the nearest. Objects are those the
// trigger would be paired with in a step.
struct EveryTouch final : btCollisionWorld::ConvexResultCallback {
    EveryTouch(PhysicsWorldImpl& world, const ColliderRecord& rider)
        : world(world),
          rider(*rider.collider),
          self(rider.standalone->object->getBroadphaseHandle())
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        return proxy != self && world.filter.needBroadphaseCollision(self, proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& hit, bool) override
    {
        const auto* other = static_cast<const PhysicsBody*>(
            hit.m_hitCollisionObject->getUserPointer());
        const int child = hit.m_localShapeInfo ? hit.m_localShapeInfo->m_triangleIndex : 0;
        Collider* c = other ? world.colliderAt(*other, child) : nullptr;
        if (c && c != &rider) {
            world.addOverlap(rider, *c);
        }
        // Left at 1, so that the sweep goes on past this object.
        return m_closestHitFraction;
    }

    PhysicsWorldImpl& world;
    Collider& rider;
    btBroadphaseProxy* self;
};

// A trigger riding a dynamic body in continuous mode; the body it rides on, else null.
const PhysicsBody* sweptBody(const ColliderRecord& r)
{
    if (r.role != ColliderRole::Trigger || !r.standalone || !r.standalone->inWorld ||
        !r.standalone->rigidbody || !r.shape || !r.shape->isConvex()) {
        return nullptr;
    }
    const Rigidbody& rb = *r.standalone->rigidbody;
    if (rb.collisionDetection() != CollisionDetection::Continuous) {
        return nullptr;
    }
    const PhysicsBody& body = rb.body();
    return body.inWorld && body.dynamic() ? &body : nullptr;
}

} // namespace

// The step saw each trigger where it stood before the bodies moved; a trigger on a fast body
// can skip past something thinner than its step in between. Those it rides on in continuous
// mode are swept along that move, and what they pass through counts as overlapping this step.
void PhysicsWorldImpl::sweepRiders()
{
    for (const auto& record : colliders) {
        const ColliderRecord& r = *record;
        const PhysicsBody* body = sweptBody(r);
        if (!body) {
            continue;
        }
        const btTransform from = r.standalone->object->getWorldTransform();
        const btTransform to = body->currentPose * body->previousPose.inverseTimes(from);
        btVector3 lo;
        btVector3 hi;
        r.shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        // A move shorter than the shape's thinnest half cannot step over anything.
        if ((to.getOrigin() - from.getOrigin()).length() <=
            std::min({half.x(), half.y(), half.z()})) {
            continue;
        }
        EveryTouch touches(*this, r);
        world.convexSweepTest(static_cast<const btConvexShape*>(r.shape.get()), from, to, touches,
                              0);
    }
}

void PhysicsWorldImpl::addOverlap(Collider& x, Collider& y)
{
    const std::uint64_t a = x.record_->serial;
    const std::uint64_t b = y.record_->serial;
    pairs.nextTriggers.push_back(a < b ? PairState{{a, b}, &x, &y} : PairState{{b, a}, &y, &x});
}

} // namespace tf
