#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class btCollisionShape;

namespace tf {

class PhysicsWorld;
class Rigidbody;
struct ColliderRecord;
struct PhysicsWorldImpl;

// Axis-aligned box in world space.
struct Bounds {
    Vec3 min{0};
    Vec3 max{0};
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
};

// Base of every collider. A collider joins the physics world while it is enabled and its
// object is active. Solid colliders on an object with a Rigidbody (or below one) move with that
// body; the others are static. Triggers never push anything; they report overlaps through
// onTriggerEnter/Stay/Exit on both objects.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    // A trigger that looks only for solid colliders moving with a Rigidbody: static colliders
    // and other triggers never pair with it, so neither side hears of such an overlap.
    bool sensesBodiesOnly() const { return sensesBodiesOnly_; }
    void setSensesBodiesOnly(bool bodiesOnly);
    // Offset of the shape in the object's local space.
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& center);

    // The Rigidbody this collider moves with (on its object or the nearest ancestor), if any.
    Rigidbody* attachedRigidbody() const;
    // True while the collider takes part in the physics world.
    bool inWorld() const;
    // False when the shape is degenerate (zero size, empty mesh); such a collider is refused
    // with one engine log line naming its object and stays out of the world.
    bool valid() const;

    // The shape's frame: object position, rotation and scale, then the centre offset.
    Mat4 shapeToWorld() const;
    // World-space bounds of the shape.
    Bounds worldBounds() const;
    // Appends the shape's surface as world-space triangles (three indices each), for baking.
    virtual void appendWorldTriangles(std::vector<Vec3>& vertices,
                                      std::vector<std::uint32_t>& indices) const = 0;

    void onEnable() override;
    void onDisable() override;

protected:
    // Builds the Bullet shape for the given absolute object scale; returns nullptr and sets why
    // when the geometry is degenerate.
    virtual std::unique_ptr<btCollisionShape> createShape(const Vec3& scale,
                                                          std::string& why) const = 0;
    // Whether this shape may move with a dynamic body.
    virtual bool movable() const { return true; }
    // Call after any change to the shape's parameters.
    void shapeChanged();
    // Where the physics shape sits: object position and rotation, then the scaled centre.
    Mat4 unscaledShapeFrame() const;

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldImpl;

    bool isTrigger_ = false;
    bool sensesBodiesOnly_ = false;
    Vec3 center_{0};
    ColliderRecord* record_ = nullptr;
};

} // namespace tf
