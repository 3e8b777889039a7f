#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace tf {

class Collider;
class GameObject;
class Rigidbody;

// One point where two solid colliders touch, as the receiving side sees it.
struct ContactPoint {
    Vec3 point{0};
    // Points from the other collider toward this one.
    Vec3 normal{0, 1, 0};
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// A new contact between two solid colliders, sent with onCollisionEnter to both sides. The
// pointers stay valid for the duration of the event.
struct Collision {
    Collider* collider = nullptr;     // the other collider
    GameObject* gameObject = nullptr; // the other collider's object
    Rigidbody* rigidbody = nullptr;   // the other side's body; nullptr for a static collider
    // Velocity of the other side relative to this one at the first contact.
    Vec3 relativeVelocity{0};
    std::vector<ContactPoint> contacts;
};

// Result of a ray query.
struct RaycastHit {
    Vec3 point{0};
    Vec3 normal{0, 1, 0};
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
};

} // namespace tf
