#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace tf {

struct PhysicsBody;

// How addForce and addExplosionForce act on a body.
enum class ForceMode {
    Force,          // mass-dependent, spread over the next step
    Acceleration,   // mass-independent, spread over the next step
    Impulse,        // mass-dependent, at once
    VelocityChange, // mass-independent, at once
};

// How a body is tested against the world while it moves.
enum class CollisionDetection {
    Discrete,
    Continuous, // swept against the world, for small fast bodies such as shells
};

// Whether drawing smooths the body between fixed steps.
enum class Interpolation { None, Interpolate };

// A simulated body. The physics world owns the Bullet body; this component holds a handle to
// it. The solid colliders on its object and below it (down to another Rigidbody) form its
// shape. It is in the world while its object is active; a kinematic body follows its transform,
// a dynamic one drives it. Velocities are world-space, angular velocity in radians per second.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float mass);
    // Linear and angular damping per second.
    float drag() const { return drag_; }
    void setDrag(float drag) { drag_ = drag < 0 ? 0 : drag; }
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag) { angularDrag_ = drag < 0 ? 0 : drag; }

    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    // May be switched at any time, inside physics events too; switching to kinematic stops it.
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);
    CollisionDetection collisionDetection() const { return collisionDetection_; }
    void setCollisionDetection(CollisionDetection mode);
    Interpolation interpolation() const { return interpolation_; }
    void setInterpolation(Interpolation mode);

    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& w);

    // The body's pose as the physics world holds it.
    Vec3 position() const;
    Quat rotation() const;
    // Moves a kinematic body (or teleports a dynamic one) to a world pose.
    void movePosition(const Vec3& position);
    void moveRotation(const Quat& rotation);

    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const Vec3& force, const Vec3& position,
                            ForceMode mode = ForceMode::Force);
    // A push away from centre that falls off linearly to zero at radius, measured to the body's
    // nearest side (no falloff when radius is 0). For the direction the centre is taken
    // upwardsModifier lower, which lifts the body.
    void addExplosionForce(float force, const Vec3& centre, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    void onEnable() override;
    void onDisable() override;

    // Handle into the physics world.
    PhysicsBody& body() const { return *body_; }

private:
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    bool freezeRotation_ = false;
    CollisionDetection collisionDetection_ = CollisionDetection::Discrete;
    Interpolation interpolation_ = Interpolation::None;
    PhysicsBody* body_;
};

} // namespace tf
