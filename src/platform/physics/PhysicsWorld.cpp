/*
 * Runs the physics world around Bullet: registers colliders and rigidbodies, steps the simulation
 * and supplies smoothed poses for drawing. A fixed step syncs the scene into Bullet, applies
 * accelerations and drag, steps once, writes the poses back to the transforms and then sends
 * events. Registering only creates records, and the next sync gives them their place in the world.
 * The poses before and after the last step, together with the time since it, let renderPose blend
 * between steps without touching the transforms.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

#include "platform/core/BlockRecycler.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RenderPose.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsInternals.h"
#include "platform/physics/Rigidbody.h"

namespace tf {

namespace {

// Bullet frees and takes again a broadphase entry, tree nodes and its objects each time a body
// leaves and joins the world (every shell does): its small blocks are recycled, and the heap
// it does use is counted with the program's, so a frame that allocates shows it.
void* bulletAllocate(std::size_t size)
{
    return BlockRecycler::take(size);
}

void bulletRelease(void* block)
{
    BlockRecycler::give(block);
}

// Installed while the program's statics are initialised, so that Bullet's blocks are both taken
// and given back through the recycler. A block taken from one allocator must not be released to
// another.
const bool bulletCounted = [] {
    btAlignedAllocSetCustom(&bulletAllocate, &bulletRelease);
    return true;
}();

} // namespace

btTransform toBt(const Vec3& position, const Quat& rotation)
{
    return btTransform(toBt(glm::normalize(rotation)), toBt(position));
}

// Bullet writes 16 floats column by column, which is also how glm lays out a Mat4.
Mat4 fromBt(const btTransform& t)
{
    Mat4 m(1.0f);
    t.getOpenGLMatrix(&m[0][0]);
    return m;
}

PhysicsBody::PhysicsBody(BodyKind k, GameObject& o, std::uint64_t s) : kind(k), owner(&o), serial(s)
{
}

// The kind is tested as well because a trigger riding on a body has its rigidbody set too, yet is
// never dynamic itself.
bool PhysicsBody::dynamic() const
{
    return kind == BodyKind::Rigid && rigidbody && !rigidbody->isKinematic();
}

// Decides which pairs reach the narrow phase, and the trigger sweeps ask it as well. Solid pairs
// need at least one dynamic side, so a kinematic body and a static collider are not paired.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const
{
    auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
    auto* a = static_cast<PhysicsBody*>(o0->getUserPointer());
    auto* b = static_cast<PhysicsBody*>(o1->getUserPointer());
    if (!a || !b) {
        return true;
    }
    // Two objects without a rigidbody must not count as riding together, hence the null test. Two
    // triggers on the same body are dropped here too.
    if (a->rigidbody && a->rigidbody == b->rigidbody) {
        return false; // a trigger riding on a body never reports that body
    }
    if (a->kind == BodyKind::Trigger || b->kind == BodyKind::Trigger) {
        // A side that senses bodies only accepts nothing but the Rigid kind, kinematic ones
        // included. Static colliders and other triggers are turned away.
        if ((a->bodiesOnly && b->kind != BodyKind::Rigid) ||
            (b->bodiesOnly && a->kind != BodyKind::Rigid)) {
            return false;
        }
        return a->hasRigidbody() || b->hasRigidbody();
    }
    return a->dynamic() || b->dynamic();
}

// Uses Bullet's sphere-box algorithm where at least one side has no contact response, as with
// triggers. Pairs that push each other apart go to the general algorithm.
btCollisionAlgorithm*
SphereBoxCreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                              const btCollisionObjectWrapper* body0,
                                              const btCollisionObjectWrapper* body1)
{
    if (body0->getCollisionObject()->hasContactResponse() &&
        body1->getCollisionObject()->hasContactResponse()) {
        return general->CreateCollisionAlgorithm(ci, body0, body1);
    }
    // The dispatcher provides the memory because it also frees the algorithm when the pair ends.
    // m_swapped tells the algorithm that the box comes first.
    void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(btSphereBoxCollisionAlgorithm));
    return new (mem) btSphereBoxCollisionAlgorithm(ci.m_manifold, ci, body0, body1, m_swapped);
}

PhysicsWorldImpl::PhysicsWorldImpl()
{
    sphereBox.general = configuration.getCollisionAlgorithmCreateFunc(SPHERE_SHAPE_PROXYTYPE,
                                                                      BOX_SHAPE_PROXYTYPE);
    boxSphere.general = configuration.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE,
                                                                      SPHERE_SHAPE_PROXYTYPE);
    // Bullet looks up algorithms by the ordered pair of shape types, so both orders have to be
    // registered.
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
    world.setGravity(btVector3(0, -9.81f, 0));
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Static colliders only refresh their bounds when moved by code.
    world.setForceUpdateAllAabbs(false);
}

// Bullet's world holds raw pointers to these objects, so they leave it before they are destroyed.
// The move watches are dropped as well, since the transforms may live longer than the records.
PhysicsWorldImpl::~PhysicsWorldImpl()
{
    for (auto& b : bodies) {
        removeBody(*b);
    }
    for (auto& r : colliders) {
        forget(*r);
        if (r->standalone) {
            removeBody(*r->standalone);
        }
    }
}

void PhysicsWorldImpl::preStep(float dt)
{
    for (auto& b : bodies) {
        if (!b->inWorld || !b->dynamic()) {
            continue;
        }
        btRigidBody& body = *b->rigid();
        const Rigidbody& rb = *b->rigidbody;
        // The factor is clamped at 0 so that strong drag stops a body instead of reversing it.
        // With dt 0.02, a drag of 5 keeps 0.9 of the velocity, while a drag of 60 would give -0.2
        // and keeps none.
        const float keep = std::max(0.0f, 1 - dt * rb.drag());
        const float keepAngular = std::max(0.0f, 1 - dt * rb.angularDrag());
        body.setLinearVelocity((body.getLinearVelocity() + b->pendingAcceleration * dt) * keep);
        body.setAngularVelocity((body.getAngularVelocity() + b->pendingAngularAcceleration * dt) *
                                keepAngular);
        // Accelerations count for one step only and must be requested again for the next.
        b->pendingAcceleration.setZero();
        b->pendingAngularAcceleration.setZero();
        b->velocityBeforeStep = body.getLinearVelocity();
    }
}

void PhysicsWorldImpl::writeBack()
{
    for (auto& b : bodies) {
        if (!b->inWorld) {
            continue;
        }
        if (!b->dynamic()) {
            // Non-dynamic bodies are skipped by preStep, so their velocity is recorded here. Their
            // transforms are not written, as the scene drives them.
            b->velocityBeforeStep = b->rigid()->getLinearVelocity();
            continue;
        }
        const btTransform& pose = b->rigid()->getWorldTransform();
        b->previousPose = b->currentPose;
        b->currentPose = pose;
        Transform& t = b->owner->transform();
        t.setPositionAndRotation(fromBt(pose.getOrigin()), fromBt(pose.getRotation()));
        // Read after the write, so that the next sync does not mistake the simulation's own move
        // for one made by code and teleport the body.
        b->seenVersion = t.worldVersion();
        notePlace(*b);
    }
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<PhysicsWorldImpl>())
{
    (void)bulletCounted;
    RenderPose::setProvider(&PhysicsWorld::renderPose);
}

PhysicsWorld::~PhysicsWorld()
{
    RenderPose::setProvider(nullptr);
}

void PhysicsWorld::beginFrame()
{
    impl_->sinceStep += Time::deltaTime();
}

void PhysicsWorld::fixedStep(float dt)
{
    // Takes the time this step covers off the clock that beginFrame advances. With 0.035 on it and
    // a dt of 0.02, 0.015 remains, and drawing then blends 0.75 of the way to the new pose.
    impl_->sinceStep = std::max(0.0, impl_->sinceStep - dt);
    impl_->lastDt = dt;
    impl_->sync();
    impl_->preStep(dt);
    // One step of exactly dt, so results never depend on Bullet's own accumulator.
    impl_->world.stepSimulation(dt, 0, dt);
    impl_->writeBack();
    impl_->collectAndSendEvents();
}

void PhysicsWorld::sync()
{
    impl_->sync();
}

Vec3 PhysicsWorld::gravity() const
{
    return fromBt(impl_->world.getGravity());
}

void PhysicsWorld::setGravity(const Vec3& g)
{
    impl_->world.setGravity(toBt(g));
}

void PhysicsWorld::addCollider(Collider& c)
{
    auto r = std::make_unique<ColliderRecord>();
    r->moved = &PhysicsWorldImpl::changed;
    r->world = impl_.get();
    r->collider = &c;
    // Serials only grow and are shared with rigidbodies, so the collider list stays sorted by
    // them.
    r->serial = impl_->nextSerial++;
    impl_->syncAll = true;
    c.record_ = r.get();
    impl_->colliders.push_back(std::move(r));
}

void PhysicsWorld::removeCollider(Collider& c)
{
    ColliderRecord* r = c.record_;
    if (!r) {
        return;
    }
    // The role goes first, while the shape and the record still exist. The pairs, the watch and
    // the queue entry follow, and only then is the record freed.
    impl_->setRole(*r, ColliderRole::None, nullptr);
    impl_->forgetPairs(r->serial);
    impl_->forget(*r);
    c.record_ = nullptr;
    std::erase_if(impl_->colliders, [r](const auto& p) { return p.get() == r; });
}

PhysicsBody* PhysicsWorld::addRigidbody(Rigidbody& rb)
{
    auto b = std::make_unique<PhysicsBody>(BodyKind::Rigid, rb.gameObject(), impl_->nextSerial++);
    b->rigidbody = &rb;
    b->home = impl_.get();
    b->compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b->compound.get());
    info.m_friction = 0.6f;
    // Damping is off in Bullet because preStep applies drag itself; otherwise velocities would be
    // reduced twice.
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    b->object = std::make_unique<btRigidBody>(info);
    b->object->setUserPointer(b.get());
    PhysicsBody* handle = b.get();
    impl_->bodies.push_back(std::move(b));
    // Makes the next sync look up the attached body of each collider again, as some may now belong
    // to this one.
    impl_->topologyDirty = true;
    return handle;
}

// Clears the colliders' references to the body before it is freed: parts leave its compound,
// cached attachments are reset and triggers riding on it lose their object. The next sync gives
// them new roles.
void PhysicsWorld::removeRigidbody(Rigidbody& rb)
{
    PhysicsBody* b = &rb.body();
    for (auto& r : impl_->colliders) {
        if (r->partOf == b) {
            impl_->setRole(*r, ColliderRole::None, nullptr);
        }
        if (r->attached == &rb) {
            r->attached = nullptr;
        }
        if (r->standalone && r->standalone->rigidbody == &rb) {
            impl_->setRole(*r, ColliderRole::None, nullptr);
        }
    }
    impl_->removeBody(*b);
    impl_->interpolated.erase(b->owner);
    std::erase_if(impl_->bodies, [b](const auto& p) { return p.get() == b; });
    impl_->topologyDirty = true;
}

void PhysicsWorld::markTopologyDirty()
{
    impl_->topologyDirty = true;
}

// Finds the nearest interpolated body at or above the object and gives the pose to draw it with.
// On false, world is left untouched.
bool PhysicsWorld::renderPose(const GameObject& obj, Mat4& world)
{
    if (!Engine::exists()) {
        return false;
    }
    const PhysicsWorld* self = Engine::current().findSystem<PhysicsWorld>();
    if (!self || self->impl_->interpolated.empty()) {
        return false;
    }
    const PhysicsWorldImpl& impl = *self->impl_;
    for (const GameObject* o = &obj; o; o = o->parent()) {
        auto it = impl.interpolated.find(o);
        if (it == impl.interpolated.end()) {
            continue;
        }
        const PhysicsBody& b = *it->second;
        // A body moved by code since the last step is drawn where the code put it.
        if (!b.inWorld || !b.dynamic() || o->transform().worldVersion() != b.seenVersion) {
            return false;
        }
        const float alpha = static_cast<float>(std::clamp(impl.sinceStep / impl.lastDt, 0.0, 1.0));
        btTransform pose;
        pose.setOrigin(b.previousPose.getOrigin().lerp(b.currentPose.getOrigin(), alpha));
        pose.setRotation(b.previousPose.getRotation().slerp(b.currentPose.getRotation(), alpha));
        // The correction carries the body's current pose to its blended one, and applying it to
        // the object's own matrix moves children along and keeps their scale. If the body went
        // from x = 0 to 1 and alpha is 0.25, the correction is -0.75, so a child at x = 3 is drawn
        // at 2.25.
        const Mat4 correction = fromBt(pose) * glm::inverse(fromBt(b.currentPose));
        world = correction * obj.transform().localToWorld();
        return true;
    }
    return false;
}

} // namespace tf
