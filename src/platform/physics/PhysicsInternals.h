#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/BlockRecycler.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"

namespace tf {

class GameObject;

inline btVector3 toBt(const Vec3& v)
{
    return btVector3(v.x, v.y, v.z);
}
inline Vec3 fromBt(const btVector3& v)
{
    return Vec3(v.x(), v.y(), v.z());
}
inline btQuaternion toBt(const Quat& q)
{
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quat fromBt(const btQuaternion& q)
{
    return Quat(q.w(), q.x(), q.y(), q.z());
}
btTransform toBt(const Vec3& position, const Quat& rotation);
Mat4 fromBt(const btTransform& t);

enum class BodyKind { Rigid, Static, Trigger };

// Every Bullet collision object's user pointer is one of these; it maps the object back to the
// scene. A Rigid body belongs to a Rigidbody and is the compound of its solid colliders; Static
// and Trigger bodies belong to one collider each.
struct PhysicsBody {
    PhysicsBody(BodyKind kind, GameObject& object, std::uint64_t serial);
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;
    // Bodies come and go with every shell: freed ones are reused.
    static void* operator new(std::size_t size) { return BlockRecycler::take(size); }
    static void operator delete(void* p) noexcept { BlockRecycler::give(p); }

    btRigidBody* rigid() const { return static_cast<btRigidBody*>(object.get()); }
    bool dynamic() const;
    bool hasRigidbody() const { return rigidbody != nullptr; }

    BodyKind kind;
    GameObject* owner;
    PhysicsWorldImpl* home = nullptr;
    std::uint64_t serial;
    Rigidbody* rigidbody = nullptr; // Rigid: its component; Trigger: the body it rides on
    Collider* collider = nullptr;   // Static and Trigger only
    std::vector<Collider*> parts;   // Rigid: compound children in child-index order
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCompoundShape> compound;
    bool inWorld = false;
    bool partsDirty = true;
    bool bodiesOnly = false;       // Trigger: pairs only with Rigid bodies
    bool direct = false;           // Rigid: the body's shape is its single part's, not the compound
    std::uint64_t seenVersion = 0; // owner's transform version after our last read or write
    // Rigid only: the owner's place in its parent when physics last put it there, to tell a
    // move of its own from its parent carrying it.
    const GameObject* placedUnder = nullptr;
    Vec3 placedLocalPosition{0};
    Quat placedLocalRotation{1, 0, 0, 0};

    // Rigid only: pending mass-independent pushes and the state drawing interpolates.
    btVector3 pendingAcceleration{0, 0, 0};
    btVector3 pendingAngularAcceleration{0, 0, 0};
    btVector3 velocityBeforeStep{0, 0, 0};
    btTransform previousPose = btTransform::getIdentity();
    btTransform currentPose = btTransform::getIdentity();
};

enum class ColliderRole { None, Static, Trigger, Part };

// What the world keeps for one collider: its Bullet shape and where it takes part. It watches
// its object's transform, so a sync visits only the colliders that moved or changed.
struct ColliderRecord : MoveWatch {
    static void* operator new(std::size_t size) { return BlockRecycler::take(size); }
    static void operator delete(void* p) noexcept { BlockRecycler::give(p); }

    PhysicsWorldImpl* world = nullptr;
    bool watching = false; // hung on its object's transform
    bool queued = false;   // listed in the world's changed colliders

    Collider* collider = nullptr;
    std::uint64_t serial = 0;
    std::unique_ptr<btCollisionShape> shape;
    Vec3 shapeScale{-1};
    bool shapeDirty = true;
    std::string refusal;  // why the shape is refused; empty when valid
    std::string reported; // the last refusal written to the engine log
    ColliderRole role = ColliderRole::None;
    Rigidbody* attached = nullptr;
    const GameObject* parent = nullptr;      // the object's parent when attached was found
    PhysicsBody* partOf = nullptr;           // Part: the Rigid body it is a child of
    std::unique_ptr<PhysicsBody> standalone; // Static and Trigger
    std::uint64_t seenVersion = 0;
    btTransform partPose = btTransform::getIdentity(); // Part: pose relative to the body
};

// A pair of colliders that overlap (triggers) or touch (solids), keyed by collider serials,
// the lower first.
using PairKey = std::pair<std::uint64_t, std::uint64_t>;
struct PairState {
    PairKey key;
    Ref<Collider> a;
    Ref<Collider> b;
    std::uint32_t arrival = 0; // place in this step's list before sorting; breaks ties
};

enum class TriggerEvent { Enter, Stay, Exit };

struct TriggerCall {
    TriggerEvent event;
    Ref<Collider> a;
    Ref<Collider> b;
};

// One manifold of a touching pair, as read after the step (a pair may span several).
struct ContactSource {
    PairKey key;
    Ref<Collider> a;
    Ref<Collider> b;
    Vec3 velocityA{0};
    Vec3 velocityB{0};
    const btPersistentManifold* manifold = nullptr;
    bool swap = false;
    std::uint32_t arrival = 0;
};

// A pair that began touching this step; its points are firstPoint.. in PairBook::points.
struct ContactCall {
    Ref<Collider> a;
    Ref<Collider> b;
    Vec3 velocityA{0};
    Vec3 velocityB{0};
    std::size_t firstPoint = 0;
    std::size_t pointCount = 0;
};

// The overlaps and contacts of the last step and the scratch lists that turn this step's
// manifolds into events. Kept for the world's life, so a step allocates nothing once the lists
// have grown to the level's number of pairs.
struct PairBook {
    std::vector<PairState> triggers; // last step's, sorted by key
    std::vector<PairState> touching; // last step's, sorted by key
    std::vector<PairState> nextTriggers;
    std::vector<PairState> nextTouching;
    std::vector<ContactSource> sources;
    std::vector<TriggerCall> triggerCalls;
    std::vector<ContactCall> contactCalls;
    std::vector<ContactPoint> points; // normals point from b toward a
    Collision onA;
    Collision onB;
};

// Accepts only pairs that can produce an event or a push: something with a Rigidbody against
// a trigger, or a dynamic body against any solid. A trigger that senses bodies only pairs with
// nothing else.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// Sphere against box. Bullet's own test for the pair is its general one (GJK, then EPA when
// they overlap deeply, as a tank inside an enemy's range sphere does); for a pair that only
// reports an overlap (a trigger on either side) its direct sphere-box test gives the same
// answer far cheaper. Pairs that push each other keep the general test.
struct SphereBoxCreateFunc final : btCollisionAlgorithmCreateFunc {
    explicit SphereBoxCreateFunc(bool boxFirst) { m_swapped = boxFirst; }
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;
    btCollisionAlgorithmCreateFunc* general = nullptr;
};

struct PhysicsWorldImpl {
    PhysicsWorldImpl();
    ~PhysicsWorldImpl();
    PhysicsWorldImpl(const PhysicsWorldImpl&) = delete;
    PhysicsWorldImpl& operator=(const PhysicsWorldImpl&) = delete;

    void sync();
    void syncRigidbodies();
    void syncColliders();
    void syncCollider(ColliderRecord& r);
    // Lists a collider for the next sync: it moved, or its shape or kind changed.
    static void changed(MoveWatch& w);
    void forget(ColliderRecord& r);
    void rebuildShape(ColliderRecord& r, const Vec3& scale);
    void setRole(ColliderRecord& r, ColliderRole role, PhysicsBody* body);
    void detachPart(ColliderRecord& r);
    void placeStandalone(ColliderRecord& r);
    void rebuildCompound(PhysicsBody& b);
    void applyMassProperties(PhysicsBody& b);
    void addBody(PhysicsBody& b);
    void removeBody(PhysicsBody& b);
    void teleport(PhysicsBody& b);
    static bool carriedByParent(const PhysicsBody& b);
    void carry(PhysicsBody& b);
    btScalar carryReach(const PhysicsBody& b, const btTransform& from, const btTransform& to,
                        btVector3& normal);
    static void notePlace(PhysicsBody& b);
    void refreshBody(PhysicsBody& b);
    void refuse(ColliderRecord& r, std::string why);

    void preStep(float dt);
    void writeBack();
    void collectAndSendEvents();
    void collectPairs();
    void sweepRiders();
    void addOverlap(Collider& x, Collider& y);
    void findEvents();
    void sendEvents();

    // The Rigidbody a collider rode on at the last sync.
    static Rigidbody* bodyOf(const Collider& c);
    Collider* colliderAt(const PhysicsBody& b, int childIndex) const;
    void forgetPairs(std::uint64_t serial);

    // Open PhysicsWorld::HeldView scopes, and whether the world was synced inside them.
    int heldViews = 0;
    bool heldSynced = false;

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    SphereBoxCreateFunc sphereBox{false};
    SphereBoxCreateFunc boxSphere{true};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;

    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    // Colliders changed since the last sync. Everything is looked at again instead when the
    // scene's structure changed (activation, enabling, destruction, parents) or a collider
    // or body came or went.
    std::vector<ColliderRecord*> changedColliders;
    std::vector<ColliderRecord*> changedBatch;
    bool syncAll = true;
    std::uint64_t seenStructure = 0;
    std::vector<std::unique_ptr<PhysicsBody>> bodies;
    std::unordered_map<const GameObject*, PhysicsBody*> interpolated;
    PairBook pairs;
    std::uint64_t nextSerial = 1;
    bool topologyDirty = true;
    double sinceStep = 0;
    float lastDt = 0.02f;
};

} // namespace tf
