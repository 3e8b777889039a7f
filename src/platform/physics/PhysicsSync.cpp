/*
 * Brings the Bullet world into line with the scene before it is stepped or queried. Bodies that
 * must leave go first, then colliders take or change their roles, and last the remaining bodies
 * get their compound shapes, enter the world and follow moves made by code. The colliders run
 * before that last pass because they mark which compounds need rebuilding. Changes are found by
 * comparing stored transform versions with current ones, and between structural changes only the
 * colliders queued by their move watches are visited. Bullet objects hold raw pointers to shapes
 * owned by the records, so a collider gives up its role before its shape is replaced.
 */
#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/EngineLog.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsInternals.h"
#include "platform/physics/Rigidbody.h"

namespace tf {

namespace {

// An object waiting to be destroyed at the end of the frame has already left the world.
bool present(const GameObject& obj)
{
    if (!obj.activeInHierarchy()) {
        return false;
    }
    // The flag is looked for on each ancestor as well, so a child leaves the world together with a
    // parent that is waiting to be destroyed.
    for (const GameObject* o = &obj; o; o = o->parent()) {
        if (o->destroyPending()) {
            return false;
        }
    }
    return true;
}

bool wantsWorld(const Collider& c)
{
    return !c.destroyed() && c.enabled() && present(c.gameObject());
}

bool wantsWorld(const PhysicsBody& b)
{
    return !b.rigidbody->destroyed() && present(*b.owner);
}

// World position and rotation only. Scale is left out because rebuildShape already builds it into
// the shape.
btTransform poseOf(const GameObject& o)
{
    const Transform& t = o.transform();
    return toBt(t.position(), t.rotation());
}

// The centre is given in unscaled local units: a centre of (0, 1, 0) at scale 2 puts the shape 2
// units up. There is no rotation of its own.
btTransform shapeOffset(const ColliderRecord& r)
{
    return btTransform(btQuaternion::getIdentity(), toBt(r.collider->center() * r.shapeScale));
}

// Pose of a part relative to the body it rides on.
btTransform relativePose(const ColliderRecord& r, const PhysicsBody& b)
{
    // A collider on the body's own object gets an exact identity, free of the rounding that the
    // inverse product below would bring.
    if (&r.collider->gameObject() == b.owner) {
        return btTransform::getIdentity();
    }
    return poseOf(*b.owner).inverseTimes(poseOf(r.collider->gameObject()));
}

// Positions match when less than 1e-5 apart, as the distance is squared. The outer abs of the dot
// product is taken against 1 because q and -q are the same rotation.
bool samePose(const btTransform& a, const btTransform& b)
{
    return a.getOrigin().distance2(b.getOrigin()) < 1e-10f &&
           std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1) < 1e-7f;
}

} // namespace

void PhysicsWorldImpl::sync()
{
    syncRigidbodies();
    syncColliders();
    // Cleared only now, since both syncColliders and syncCollider read it to decide whether
    // attached bodies must be looked up again.
    topologyDirty = false;
    for (auto& b : bodies) {
        if (!wantsWorld(*b)) {
            continue;
        }
        // Rebuilt before the body can be added below, so that it enters the world with its current
        // shape and mass.
        if (b->partsDirty) {
            rebuildCompound(*b);
        }
        // teleport and writeBack store the version they leave behind, so a difference here means
        // that something else has moved the transform since.
        const std::uint64_t version = b->owner->transform().worldVersion();
        if (!b->inWorld) {
            teleport(*b);
            addBody(*b);
        } else if (version != b->seenVersion) {
            if (b->rigidbody->isKinematic()) {
                // Bullet derives the kinematic body's velocity from this move.
                b->rigid()->setWorldTransform(poseOf(*b->owner));
                b->seenVersion = version;
            } else if (carriedByParent(*b)) {
                carry(*b);
            } else {
                teleport(*b);
            }
        }
    }
}

void PhysicsWorldImpl::syncColliders()
{
    const std::uint64_t structure = Engine::current().structureVersion();
    // A new collider has no move watch yet and could never queue itself, which is why adding one
    // sets syncAll and forces the full walk.
    if (syncAll || topologyDirty || structure != seenStructure) {
        // The walk covers the queued records too. Their flags must be reset along with the list,
        // or changed() would take them for queued and ignore their later moves.
        for (ColliderRecord* r : changedColliders) {
            r->queued = false;
        }
        changedColliders.clear();
        for (std::size_t i = 0; i < colliders.size(); ++i) {
            syncCollider(*colliders[i]);
        }
        syncAll = false;
        seenStructure = structure;
        return;
    }
    // A collider left alone since the last sync would find nothing to do. The others go in
    // the order of the list, as a walk of it would take them.
    std::vector<ColliderRecord*>& batch = changedBatch;
    // Swapping leaves the live queue empty, so a move reported during this loop is kept for the
    // next sync and does not disturb the iteration.
    batch.swap(changedColliders);
    std::sort(batch.begin(), batch.end(), [](const ColliderRecord* x, const ColliderRecord* y) {
        return x->serial < y->serial;
    });
    for (ColliderRecord* r : batch) {
        r->queued = false;
        syncCollider(*r);
    }
    batch.clear();
}

// Called through the record's move watch when its transform moves. It only queues the record, and
// the flag keeps a collider that moves many times between syncs from being listed twice.
void PhysicsWorldImpl::changed(MoveWatch& w)
{
    auto& r = static_cast<ColliderRecord&>(w);
    if (!r.queued && r.world) {
        r.queued = true;
        r.world->changedColliders.push_back(&r);
    }
}

// Drops the two raw references to the record, in the transform's watches and in the queue. It has
// to run before the record is freed.
void PhysicsWorldImpl::forget(ColliderRecord& r)
{
    if (r.watching) {
        r.collider->transform().unwatchMoves(r);
        r.watching = false;
    }
    if (r.queued) {
        std::erase(changedColliders, &r);
        r.queued = false;
    }
}

void PhysicsWorldImpl::syncRigidbodies()
{
    for (auto& b : bodies) {
        if (b->inWorld && !wantsWorld(*b)) {
            removeBody(*b);
            b->seenVersion = 0;
        }
    }
}

// Works out the role a collider should have now and changes only what differs from the last visit.
// The early returns leave the role at None, which also zeroes seenVersion, so a collider that
// comes back is set up afresh.
void PhysicsWorldImpl::syncCollider(ColliderRecord& r)
{
    Collider& c = *r.collider;
    // Read first, whatever follows: a transform whose version was read tells its watches of
    // the next move.
    const std::uint64_t version = c.transform().worldVersion();
    if (!r.watching) {
        c.transform().watchMoves(r);
        r.watching = true;
    }
    if (!wantsWorld(c)) {
        setRole(r, ColliderRole::None, nullptr);
        return;
    }
    const bool moved = version != r.seenVersion;
    const GameObject* parent = c.gameObject().parent();
    // The attached body is kept between visits, and is looked up again only if bodies were added
    // or removed, the collider had no role, or its direct parent changed.
    if (topologyDirty || r.role == ColliderRole::None || parent != r.parent) {
        r.attached = c.attachedRigidbody();
        r.parent = parent;
    }
    if (moved || r.shapeDirty) {
        const Vec3 scale = glm::abs(c.transform().lossyScale());
        if (r.shapeDirty || scale != r.shapeScale) {
            // The compound or standalone object still points at the old shape, which rebuildShape
            // frees, so the collider must let go of it first.
            setRole(r, ColliderRole::None, nullptr);
            rebuildShape(r, scale);
        }
    }
    if (!r.refusal.empty()) {
        refuse(r, r.refusal);
        return;
    }
    // The trigger test comes first: a trigger under a Rigidbody gets an object of its own that
    // rides along, and never becomes part of the body's compound.
    ColliderRole role = ColliderRole::Static;
    if (c.isTrigger()) {
        role = ColliderRole::Trigger;
    } else if (r.attached) {
        if (!c.movable()) {
            refuse(r, "a triangle mesh cannot move with a Rigidbody");
            return;
        }
        role = ColliderRole::Part;
    }
    r.reported.clear();
    PhysicsBody* body = role == ColliderRole::Part ? &r.attached->body() : nullptr;
    // The standalone object copies both values when it is made, so a change in either needs a new
    // object.
    const bool riderChanged = role == ColliderRole::Trigger && r.standalone &&
                              (r.standalone->rigidbody != r.attached ||
                               r.standalone->bodiesOnly != c.sensesBodiesOnly());
    if (role != r.role || body != r.partOf || riderChanged) {
        // Going through None is needed when only the rider data changed: role and body are then
        // the same as before, and setRole would return without doing anything.
        setRole(r, ColliderRole::None, nullptr);
        setRole(r, role, body);
    } else if (moved && role == ColliderRole::Part &&
               !samePose(relativePose(r, *body), r.partPose)) {
        if (body->direct || body->partsDirty) {
            // Compound indices match the parts only after a rebuild.
            body->partsDirty = true;
        } else {
            const btTransform rel = relativePose(r, *body);
            r.partPose = rel;
            auto it = std::find(body->parts.begin(), body->parts.end(), &c);
            // A part's index in the list is also its child index, because rebuildCompound adds the
            // children in list order.
            body->compound->updateChildTransform(static_cast<int>(it - body->parts.begin()),
                                                 rel * shapeOffset(r));
        }
    } else if (moved && role != ColliderRole::Part) {
        placeStandalone(r);
    }
    r.seenVersion = version;
}

// Takes the collider out of the world and logs the reason once. The text is kept in reported, so
// repeated syncs stay quiet until the reason changes or the collider has been accepted in between.
void PhysicsWorldImpl::refuse(ColliderRecord& r, std::string why)
{
    setRole(r, ColliderRole::None, nullptr);
    if (r.reported != why) {
        const Collider& c = *r.collider;
        EngineLog::write("[physics] " + EngineLog::typeName(c) + " on '" + c.gameObject().name() +
                         "' refused: " + why);
        r.reported = std::move(why);
    }
}

void PhysicsWorldImpl::rebuildShape(ColliderRecord& r, const Vec3& scale)
{
    r.shapeDirty = false;
    r.shapeScale = scale;
    r.refusal.clear();
    r.shape = r.collider->createShape(scale, r.refusal);
    // A missing shape always ends up with a reason, because syncCollider tests the refusal text
    // and not the pointer.
    if (!r.shape && r.refusal.empty()) {
        r.refusal = "no shape";
    }
}

// Undoes the old role completely before taking the new one. A Part only joins the body's list here
// and gets its place in the compound at the next rebuild, while Static and Trigger get a collision
// object that enters the world at once. For Part, body must not be null.
void PhysicsWorldImpl::setRole(ColliderRecord& r, ColliderRole role, PhysicsBody* body)
{
    if (r.role == role && r.partOf == body) {
        return;
    }
    if (r.role == ColliderRole::Part) {
        detachPart(r);
    } else if (r.standalone) {
        removeBody(*r.standalone);
        r.standalone.reset();
    }
    r.role = role;
    if (role == ColliderRole::None) {
        r.seenVersion = 0;
        return;
    }
    if (role == ColliderRole::Part) {
        body->parts.push_back(r.collider);
        body->partsDirty = true;
        r.partOf = body;
        return;
    }
    const bool trigger = role == ColliderRole::Trigger;
    auto b = std::make_unique<PhysicsBody>(trigger ? BodyKind::Trigger : BodyKind::Static,
                                           r.collider->gameObject(), r.serial);
    b->home = this;
    b->collider = r.collider;
    b->rigidbody = trigger ? r.attached : nullptr;
    b->bodiesOnly = trigger && r.collider->sensesBodiesOnly();
    b->object = std::make_unique<btCollisionObject>();
    b->object->setCollisionShape(r.shape.get());
    // The pair filter and the sweeps find their way from Bullet's object back to the PhysicsBody
    // through this pointer.
    b->object->setUserPointer(b.get());
    b->object->setFriction(0.6f);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (trigger) {
        flags = btCollisionObject::CF_NO_CONTACT_RESPONSE |
                (b->rigidbody ? btCollisionObject::CF_KINEMATIC_OBJECT : flags);
    }
    b->object->setCollisionFlags(flags);
    r.standalone = std::move(b);
    // Placed before it is added, so the object enters the broadphase with bounds at its real
    // position.
    placeStandalone(r);
    addBody(*r.standalone);
}

void PhysicsWorldImpl::detachPart(ColliderRecord& r)
{
    PhysicsBody& b = *r.partOf;
    std::erase(b.parts, r.collider);
    b.partsDirty = true;
    r.partOf = nullptr;
    // The part's shape may be freed before the next rebuild (its collider destroyed), and the
    // body's extent is read between steps (explosions, kinematic switches): let go of it now.
    b.compound->removeChildShape(r.shape.get());
    // The body was colliding with a part's own shape. It goes back to the compound, and leaves the
    // world while the shape is swapped so that Bullet keeps no contacts made with the old one.
    if (b.direct) {
        b.direct = false;
        const bool wasIn = b.inWorld;
        removeBody(b);
        b.rigid()->setCollisionShape(b.compound.get());
        if (wasIn) {
            addBody(b);
        }
    }
}

void PhysicsWorldImpl::placeStandalone(ColliderRecord& r)
{
    btCollisionObject& o = *r.standalone->object;
    o.setWorldTransform(poseOf(r.collider->gameObject()) * shapeOffset(r));
    o.setInterpolationWorldTransform(o.getWorldTransform());
    if (r.standalone->inWorld) {
        // The world does not refresh the bounds of inactive objects by itself, so without this
        // call the broadphase would keep the old ones.
        world.updateSingleAabb(&o);
    }
}

void PhysicsWorldImpl::rebuildCompound(PhysicsBody& b)
{
    // Sorting by serial makes the child order depend on when colliders were created and not on
    // when they joined the body.
    std::sort(b.parts.begin(), b.parts.end(), [](const Collider* x, const Collider* y) {
        return x->record_->serial < y->record_->serial;
    });
    auto fresh = std::make_unique<btCompoundShape>(true, static_cast<int>(b.parts.size()));
    for (Collider* c : b.parts) {
        ColliderRecord& r = *c->record_;
        r.partPose = relativePose(r, b);
        fresh->addChildShape(r.partPose * shapeOffset(r), r.shape.get());
    }
    // A lone convex shape at the body's origin is used as it is: Bullet sweeps only convex
    // shapes, and continuous collision depends on it.
    const ColliderRecord* lone = b.parts.size() == 1 ? b.parts.front()->record_ : nullptr;
    b.direct = lone && lone->shape->isConvex() &&
               samePose(lone->partPose * shapeOffset(*lone), btTransform::getIdentity());
    const bool wasIn = b.inWorld;
    removeBody(b);
    b.rigid()->setCollisionShape(b.direct ? lone->shape.get() : fresh.get());
    // The old compound is freed here, after the body has been pointed at its new shape. The new
    // one is kept even in direct use, since detachPart falls back to it.
    b.compound = std::move(fresh);
    b.partsDirty = false;
    applyMassProperties(b);
    if (wasIn) {
        addBody(b);
    }
}

// Puts the body at its owner's pose with no trace of the way there. Equal previous and current
// poses keep renderPose from drawing it between the two places, and the matching interpolation
// transform keeps Bullet from deriving a kinematic velocity from the jump.
void PhysicsWorldImpl::teleport(PhysicsBody& b)
{
    const btTransform pose = poseOf(*b.owner);
    b.rigid()->setWorldTransform(pose);
    b.rigid()->setInterpolationWorldTransform(pose);
    b.previousPose = pose;
    b.currentPose = pose;
    b.seenVersion = b.owner->transform().worldVersion();
    notePlace(b);
}

// Records the parent and local pose at each placement, by teleport or after a step.
void PhysicsWorldImpl::notePlace(PhysicsBody& b)
{
    const Transform& t = b.owner->transform();
    b.placedUnder = b.owner->parent();
    b.placedLocalPosition = t.localPosition();
    b.placedLocalRotation = t.localRotation();
}

} // namespace tf
