/*
 * Carries a Rigidbody's settings over to its Bullet body and moves bodies in and out of the Bullet
 * world. refreshBody joins the two: it takes the body out, applies the settings and puts it back
 * only if it was in. The inWorld flag makes a repeated add or remove do nothing.
 */
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsInternals.h"
#include "platform/physics/Rigidbody.h"

namespace tf {

void PhysicsWorldImpl::applyMassProperties(PhysicsBody& b)
{
    const Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.rigid();
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (rb.isKinematic()) {
        // Bullet marks a body of zero mass as static. The flags were read before this call and are
        // written back after it, so the kinematic flag replaces that mark.
        body.setMassProps(0, btVector3(0, 0, 0));
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) |
                btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        // Without parts there is no geometry to derive inertia from, so it follows the mass alone:
        // mass 10 gives 1 on each axis.
        if (b.parts.empty()) {
            inertia.setValue(0.1f, 0.1f, 0.1f);
            inertia *= rb.mass();
        } else {
            body.getCollisionShape()->calculateLocalInertia(rb.mass(), inertia);
        }
        body.setMassProps(rb.mass(), inertia);
        flags &= ~btCollisionObject::CF_STATIC_OBJECT;
    }
    body.setCollisionFlags(flags);
    body.updateInertiaTensor();
    const bool gravity = rb.useGravity() && !rb.isKinematic();
    // Bullet gives a dynamic body the world's gravity when it is added, unless this flag is set,
    // so setGravity alone would not last.
    body.setFlags(gravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                          : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(gravity ? world.getGravity() : btVector3(0, 0, 0));
    const float angular = rb.freezeRotation() ? 0.0f : 1.0f;
    body.setAngularFactor(angular);
    if (rb.freezeRotation()) {
        body.setAngularVelocity(btVector3(0, 0, 0));
    }
    float ccd = 0;
    if (rb.collisionDetection() == CollisionDetection::Continuous && !b.parts.empty()) {
        btVector3 lo;
        btVector3 hi;
        body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        ccd = std::min({half.x(), half.y(), half.z()});
    }
    // With a smallest half extent of 0.2, a step longer than 0.1 is swept with a sphere of radius
    // 0.18, which fits inside. Zero turns the sweep off.
    body.setCcdMotionThreshold(ccd * 0.5f);
    body.setCcdSweptSphereRadius(ccd * 0.9f);
}

void PhysicsWorldImpl::refreshBody(PhysicsBody& b)
{
    // Re-adding lets the broadphase filter see the body's new kind.
    const bool wasIn = b.inWorld;
    removeBody(b);
    applyMassProperties(b);
    if (wasIn) {
        addBody(b);
    }
}

void PhysicsWorldImpl::addBody(PhysicsBody& b)
{
    if (b.inWorld) {
        return;
    }
    if (b.kind == BodyKind::Rigid) {
        world.addRigidBody(b.rigid(), 1, -1);
        b.rigid()->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        world.addCollisionObject(b.object.get(), 1, -1);
        // Bullet skips pairs in which both objects are inactive, so a trigger tied to a body is
        // kept awake.
        const bool rides = b.kind == BodyKind::Trigger && b.rigidbody;
        b.object->forceActivationState(rides ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    }
    b.inWorld = true;
}

void PhysicsWorldImpl::removeBody(PhysicsBody& b)
{
    if (!b.inWorld) {
        return;
    }
    if (b.kind == BodyKind::Rigid) {
        world.removeRigidBody(b.rigid());
    } else {
        world.removeCollisionObject(b.object.get());
    }
    b.inWorld = false;
}

} // namespace tf
