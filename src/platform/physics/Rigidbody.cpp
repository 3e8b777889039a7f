/*
 * Passes a component's settings, velocities and pushes on to the Bullet body that the physics
 * world holds for it. Setters that affect how the body is simulated store the value first, then
 * hand the body to its home to be updated. Velocity writes and pushes are dropped silently while
 * the body is kinematic or when a vector holds a non-finite number. Pose reads come from Bullet
 * while the body is in the world and from the transform otherwise, whereas pose writes go through
 * the transform.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsInternals.h"
#include "platform/physics/PhysicsWorld.h"

namespace tf {

namespace {

// One NaN or infinite component rejects the whole vector, since Bullet would carry it on into the
// body's velocity and pose.
bool finite(const Vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

// body_ is the last member declared, so the default mass, drag and flags are already set when
// addRigidbody receives this object, but body_ itself is not.
Rigidbody::Rigidbody() : body_(Engine::current().system<PhysicsWorld>().addRigidbody(*this))
{
}

Rigidbody::~Rigidbody()
{
    // A body can be destroyed after the engine or its physics system has gone, so both are checked
    // before the handle is given back.
    if (Engine::exists()) {
        if (PhysicsWorld* w = Engine::current().findSystem<PhysicsWorld>()) {
            w->removeRigidbody(*this);
        }
    }
}

void Rigidbody::onEnable()
{
    Engine::current().system<PhysicsWorld>().markTopologyDirty();
}

void Rigidbody::onDisable()
{
    if (PhysicsWorld* w = Engine::current().findSystem<PhysicsWorld>()) {
        w->markTopologyDirty();
    }
}

// Negative, NaN and infinite masses also end at the minimum: setMass(-5) stores 0.0001.
void Rigidbody::setMass(float mass)
{
    // Bullet treats zero mass as immovable; keep a dynamic body dynamic.
    mass_ = std::isfinite(mass) && mass > 1e-4f ? mass : 1e-4f;
    body_->home->applyMassProperties(*body_);
}

void Rigidbody::setUseGravity(bool use)
{
    useGravity_ = use;
    body_->home->applyMassProperties(*body_);
}

void Rigidbody::setKinematic(bool kinematic)
{
    // Repeating the present value must not reach the lines below, which would reset the stored
    // poses.
    if (kinematic == kinematic_) {
        return;
    }
    kinematic_ = kinematic;
    body_->home->refreshBody(*body_);
    // Read after refreshBody, so both stored poses match the refreshed body and no motion from
    // before the switch is left between them.
    body_->previousPose = body_->rigid()->getWorldTransform();
    body_->currentPose = body_->previousPose;
}

void Rigidbody::setFreezeRotation(bool freeze)
{
    freezeRotation_ = freeze;
    body_->home->applyMassProperties(*body_);
}

void Rigidbody::setCollisionDetection(CollisionDetection mode)
{
    collisionDetection_ = mode;
    body_->home->applyMassProperties(*body_);
}

void Rigidbody::setInterpolation(Interpolation mode)
{
    interpolation_ = mode;
    // Entries are keyed by object, so setting the same mode twice leaves a single entry.
    if (mode == Interpolation::Interpolate) {
        body_->home->interpolated[&gameObject()] = body_;
    } else {
        body_->home->interpolated.erase(&gameObject());
    }
}

Vec3 Rigidbody::velocity() const
{
    return fromBt(body_->rigid()->getLinearVelocity());
}

void Rigidbody::setVelocity(const Vec3& v)
{
    if (!kinematic_ && finite(v)) {
        body_->rigid()->setLinearVelocity(toBt(v));
    }
}

Vec3 Rigidbody::angularVelocity() const
{
    return fromBt(body_->rigid()->getAngularVelocity());
}

void Rigidbody::setAngularVelocity(const Vec3& w)
{
    if (!kinematic_ && finite(w)) {
        // Bullet's setter does not apply the angular factor, so a locked axis would start to spin
        // without this product.
        body_->rigid()->setAngularVelocity(toBt(w) * body_->rigid()->getAngularFactor());
    }
}

Vec3 Rigidbody::position() const
{
    return body_->inWorld ? fromBt(body_->rigid()->getWorldTransform().getOrigin())
                          : transform().position();
}

Quat Rigidbody::rotation() const
{
    return body_->inWorld ? fromBt(body_->rigid()->getWorldTransform().getRotation())
                          : transform().rotation();
}

void Rigidbody::movePosition(const Vec3& position)
{
    // Only the transform is written here. Moved transforms reach Bullet through the world's
    // sync(), so position() can return the old pose until then.
    transform().setPosition(position);
}

void Rigidbody::moveRotation(const Quat& rotation)
{
    transform().setRotation(rotation);
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode)
{
    if (kinematic_ || !finite(force)) {
        return;
    }
    btRigidBody& b = *body_->rigid();
    const btVector3 f = toBt(force);
    // Bullet divides forces and impulses by mass: on a mass of 2, an Impulse of 10 adds 5 to the
    // velocity, while a VelocityChange of 10 adds 10.
    switch (mode) {
    case ForceMode::Force:
        b.applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        // Summed apart from Bullet's force total, so several calls before a step add up and mass
        // plays no part.
        body_->pendingAcceleration += f * b.getLinearFactor();
        break;
    case ForceMode::Impulse:
        b.applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        b.setLinearVelocity(b.getLinearVelocity() + f * b.getLinearFactor());
        break;
    }
}

void Rigidbody::addTorque(const Vec3& torque, ForceMode mode)
{
    if (kinematic_ || !finite(torque)) {
        return;
    }
    btRigidBody& b = *body_->rigid();
    const btVector3 t = toBt(torque);
    // Force and Impulse pass through the body's inertia; the other two modes change spin by the
    // same amount whatever its shape.
    switch (mode) {
    case ForceMode::Force:
        b.applyTorque(t);
        break;
    case ForceMode::Acceleration:
        body_->pendingAngularAcceleration += t * b.getAngularFactor();
        break;
    case ForceMode::Impulse:
        b.applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange:
        b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor());
        break;
    }
}

void Rigidbody::addForceAtPosition(const Vec3& force, const Vec3& point, ForceMode mode)
{
    if (kinematic_ || !finite(force) || !finite(point)) {
        return;
    }
    btRigidBody& b = *body_->rigid();
    // Bullet wants the point as a world-axis offset from the body's centre, not as a world
    // position.
    const btVector3 rel = toBt(point - position());
    switch (mode) {
    case ForceMode::Force:
        b.applyForce(toBt(force), rel);
        break;
    case ForceMode::Acceleration:
        // Multiplying by mass cancels Bullet's division: 3 on a mass of 4 becomes a force of 12,
        // and 12 / 4 is 3. The spin it causes still depends on inertia.
        b.applyForce(toBt(force * mass_), rel);
        break;
    case ForceMode::Impulse:
        b.applyImpulse(toBt(force), rel);
        break;
    case ForceMode::VelocityChange:
        b.applyImpulse(toBt(force * mass_), rel);
        break;
    }
}

void Rigidbody::addExplosionForce(float force, const Vec3& centre, float radius,
                                  float upwardsModifier, ForceMode mode)
{
    if (kinematic_ || !std::isfinite(force) || !finite(centre)) {
        return;
    }
    if (!body_->inWorld) {
        // A body made this frame joins the world now, so the blast can find its extent.
        body_->home->sync();
    }
    if (!body_->inWorld) {
        return;
    }
    // Distance to the body's nearest side, so a large body reached by the blast is pushed.
    btVector3 lo;
    btVector3 hi;
    body_->rigid()->getAabb(lo, hi);
    // Clamping the centre into the bounding box gives the box's nearest point. A centre inside the
    // box gives distance 0 and so the full force.
    const Vec3 nearest = glm::clamp(centre, fromBt(lo), fromBt(hi));
    const float distance = glm::length(nearest - centre);
    if (radius > 0 && distance >= radius) {
        return;
    }
    // With radius 10 and distance 4 the falloff is 0.6, so a force of 500 pushes with 300.
    const float falloff = radius > 0 ? 1 - distance / radius : 1;
    const Vec3 from = centre - Vec3(0, upwardsModifier, 0);
    // Aimed at the body's origin, not its nearest side. A body 3 to the side with upwardsModifier
    // 4 is pushed along (0.6, 0.8, 0); one exactly at the lowered centre goes straight up, which
    // avoids dividing by zero.
    Vec3 direction = position() - from;
    const float length = glm::length(direction);
    direction = length > 1e-6f ? direction / length : Vec3(0, 1, 0);
    addForce(direction * (force * falloff), mode);
}

} // namespace tf
