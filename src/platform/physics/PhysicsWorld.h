#pragma once

#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/physics/Collision.h"

namespace tf {

class Collider;
class GameObject;
class Rigidbody;
struct PhysicsBody;
struct ColliderRecord;
struct PhysicsWorldImpl;

// Whether a query reports trigger colliders.
enum class QueryTriggers { Ignore, Collide };

// The engine's physics: a Bullet world stepped once per fixed step, then trigger and contact
// events. Reach it with Engine::current().system<PhysicsWorld>(). Stepping is deterministic:
// the same scene and inputs give the same results.
//
// Inside the events, bodies may be read and their velocities, forces and kinematic flags
// written; objects may be activated, deactivated and destroyed; colliders added there join at
// the next step.
class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Before other systems, so agents and audio see this step's poses.
    int order() const override { return -100; }
    FramePhase phase() const override { return FramePhase::Physics; }
    void beginFrame() override;
    void fixedStep(float dt) override;

    Vec3 gravity() const;
    void setGravity(const Vec3& g);

    // Nearest hit along direction within maxDistance.
    bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                 QueryTriggers triggers = QueryTriggers::Ignore);
    // Every hit along the ray, nearest first.
    std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                       QueryTriggers triggers = QueryTriggers::Ignore);
    // The first of raycastAll's hits that accept(const RaycastHit&) takes, found without
    // gathering the list: for a walk of the hits that stops at the first that counts.
    template <class Accept>
    bool raycastFirst(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                      const Accept& accept, QueryTriggers triggers = QueryTriggers::Ignore)
    {
        const auto call = [](const void* a, const RaycastHit& h) {
            return (*static_cast<const Accept*>(a))(h);
        };
        return raycastFiltered(origin, direction, maxDistance, hit, triggers, call, &accept);
    }
    // Colliders touching or inside the sphere, each once, in a stable order.
    std::vector<Collider*> overlapSphere(const Vec3& centre, float radius,
                                         QueryTriggers triggers = QueryTriggers::Collide);

    // Solid colliders in the world that belong to no Rigidbody: the level geometry that
    // navigation bakes from.
    std::vector<Collider*> staticColliders();

    // Brings the Bullet world up to date with the scene (activation, enabled switches, moved
    // transforms). Steps and queries call it; exposed for tools that inspect the world.
    void sync();

    // While one lives, queries see the world as synced by the first of them, instead of each
    // visiting every collider: for a run of reads with nothing moved, spawned or switched
    // between them.
    class HeldView {
    public:
        explicit HeldView(PhysicsWorld& world);
        ~HeldView();
        HeldView(const HeldView&) = delete;
        HeldView& operator=(const HeldView&) = delete;

    private:
        PhysicsWorld& world_;
    };

private:
    friend class Collider;
    friend class Rigidbody;

    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    PhysicsBody* addRigidbody(Rigidbody& rb);
    void removeRigidbody(Rigidbody& rb);
    void markTopologyDirty();
    void syncForQuery();
    bool raycastFiltered(const Vec3& origin, const Vec3& direction, float maxDistance,
                         RaycastHit& hit, QueryTriggers triggers,
                         bool (*accept)(const void*, const RaycastHit&), const void* context);
    static bool renderPose(const GameObject& obj, Mat4& world);

    std::unique_ptr<PhysicsWorldImpl> impl_;
};

} // namespace tf
