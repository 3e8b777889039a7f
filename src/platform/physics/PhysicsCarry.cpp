#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsInternals.h"

namespace tf {

namespace {

// Surfaces met less head-on than this (the cosine between the move and the surface's normal)
// are slid along, not stopped at: a hull resting on the ground is carried over it.
constexpr btScalar kGrazing = 0.05f;
// Slides along what stopped the move before the rest of it is given up.
constexpr int kSlides = 2;
// A parent moved further than this at once was put somewhere, not driven there: the body goes
// with it wherever that is.
constexpr btScalar kPlacedFarther = 10;

// The nearest solid a body's shape runs into head-on along a move: anything it would be
// pushed by in a step, but not what it only grazes or moves away from.
struct FirstBlock final : btCollisionWorld::ConvexResultCallback {
    FirstBlock(const PhysicsWorldImpl& world, btCollisionObject& self, const btVector3& move)
        : world(world), self(self), direction(move.normalized())
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return other != &self && other->hasContactResponse() &&
               world.filter.needBroadphaseCollision(self.getBroadphaseHandle(), proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& hit, bool inWorldSpace) override
    {
        const btVector3 normal = inWorldSpace
                                     ? hit.m_hitNormalLocal
                                     : hit.m_hitCollisionObject->getWorldTransform().getBasis() *
                                           hit.m_hitNormalLocal;
        if (normal.dot(direction) < -kGrazing && hit.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = hit.m_hitFraction;
            hitNormal = normal;
        }
        return m_closestHitFraction;
    }

    const PhysicsWorldImpl& world;
    btCollisionObject& self;
    btVector3 direction;
    btVector3 hitNormal{0, 0, 0};
};

btTransform between(const btTransform& from, const btTransform& to, btScalar t)
{
    return btTransform(from.getRotation().slerp(to.getRotation(), t),
                       from.getOrigin().lerp(to.getOrigin(), t));
}

} // namespace

bool PhysicsWorldImpl::carriedByParent(const PhysicsBody& b)
{
    const Transform& t = b.owner->transform();
    return b.placedUnder && b.placedUnder == b.owner->parent() &&
           t.localPosition() == b.placedLocalPosition &&
           t.localRotation() == b.placedLocalRotation &&
           (toBt(t.position()) - b.rigid()->getWorldTransform().getOrigin()).length2() <=
               kPlacedFarther * kPlacedFarther;
}

// A loose body whose parent moved (a tank's hull set loose on the root its agent drives) goes
// with it as far as it can: a teleport would put it inside whatever stands there, and the
// contacts then push it out where they may, down through the ground among others.
void PhysicsWorldImpl::carry(PhysicsBody& b)
{
    btTransform at = b.rigid()->getWorldTransform();
    const Transform& placed = b.owner->transform();
    btTransform to = toBt(placed.position(), placed.rotation());
    for (int slide = 0; slide <= kSlides; ++slide) {
        const btVector3 move = to.getOrigin() - at.getOrigin();
        if (move.length2() < 1e-12f) {
            at = to;
            break;
        }
        btVector3 normal(0, 1, 0);
        const btScalar reach = carryReach(b, at, to, normal);
        const btTransform stop = between(at, to, reach);
        if (reach >= 1) {
            at = to;
            break;
        }
        // The rest of the move, along what stopped it.
        const btVector3 rest = (to.getOrigin() - stop.getOrigin());
        to = btTransform(to.getRotation(), stop.getOrigin() + rest - normal * rest.dot(normal));
        at = btTransform(stop.getRotation(), stop.getOrigin());
        if (slide == kSlides) {
            break;
        }
    }
    Transform& t = b.owner->transform();
    t.setPositionAndRotation(fromBt(at.getOrigin()), fromBt(at.getRotation()));
    teleport(b);
}

// The fraction of the move from to to the body's solid parts make before one runs into
// something head-on (1: none does), and that thing's surface normal.
btScalar PhysicsWorldImpl::carryReach(const PhysicsBody& b, const btTransform& from,
                                      const btTransform& to, btVector3& normal)
{
    const btCollisionShape* shape = b.rigid()->getCollisionShape();
    btScalar reach = 1;
    auto sweep = [&](const btCollisionShape& part, const btTransform& offset) {
        if (!part.isConvex()) {
            return;
        }
        FirstBlock block(*this, *b.object, to.getOrigin() - from.getOrigin());
        world.convexSweepTest(static_cast<const btConvexShape*>(&part), from * offset, to * offset,
                              block, 0);
        if (block.m_closestHitFraction < reach) {
            reach = block.m_closestHitFraction;
            normal = block.hitNormal;
        }
    };
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
            sweep(*compound->getChildShape(i), compound->getChildTransform(i));
        }
    } else {
        sweep(*shape, btTransform::getIdentity());
    }
    return reach;
}

} // namespace tf
