/*
 * Links a collider component to the physics world and supplies the frames and bounds that shapes
 * build on. The constructor registers it, and record_ ties it to its entry there: while that is
 * set, setters report their changes through it. Enabling and disabling mark the world's topology
 * dirty.
 */
#include "platform/physics/Collider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsInternals.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace tf {

Collider::Collider()
{
    Engine::current().system<PhysicsWorld>().addCollider(*this);
}

Collider::~Collider()
{
    // At shutdown the engine or the physics system may be gone before the collider, so both are
    // checked.
    if (record_ && Engine::exists()) {
        if (PhysicsWorld* w = Engine::current().findSystem<PhysicsWorld>()) {
            w->removeCollider(*this);
        }
    }
}

void Collider::setTrigger(bool trigger)
{
    isTrigger_ = trigger;
    if (record_) {
        PhysicsWorldImpl::changed(*record_);
    }
}

void Collider::setSensesBodiesOnly(bool bodiesOnly)
{
    sensesBodiesOnly_ = bodiesOnly;
    if (record_) {
        PhysicsWorldImpl::changed(*record_);
    }
}

void Collider::setCenter(const Vec3& center)
{
    center_ = center;
    shapeChanged();
}

void Collider::shapeChanged()
{
    if (record_) {
        // Set for geometry changes only; the trigger setters report a change without it.
        record_->shapeDirty = true;
        PhysicsWorldImpl::changed(*record_);
    }
}

Rigidbody* Collider::attachedRigidbody() const
{
    // Starts at the collider's own object, so the nearest body wins. A destroyed body is passed
    // over and the search goes on above it.
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        for (const auto& comp : o->components()) {
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && !rb->destroyed()) {
                return rb;
            }
        }
    }
    return nullptr;
}

bool Collider::inWorld() const
{
    if (!record_) {
        return false;
    }
    // A Part is in the world exactly when the body it belongs to is; the static and trigger roles
    // ask their own standalone body.
    switch (record_->role) {
    case ColliderRole::Part:
        return record_->partOf->inWorld;
    case ColliderRole::Static:
    case ColliderRole::Trigger:
        return record_->standalone->inWorld;
    case ColliderRole::None:
        break;
    }
    return false;
}

bool Collider::valid() const
{
    std::string why;
    return createShape(glm::abs(transform().lossyScale()), why) != nullptr;
}

Mat4 Collider::shapeToWorld() const
{
    // The offset is applied in local space, before the object's scale: a centre of (1, 0, 0) at
    // scale 2 lies 2 units from the object.
    return transform().localToWorld() * glm::translate(Mat4(1.0f), center_);
}

Bounds Collider::worldBounds() const
{
    // Kept from call to call (their room only): bounds asked for every frame allocate nothing.
    thread_local std::vector<Vec3> vertices;
    thread_local std::vector<std::uint32_t> indices;
    vertices.clear();
    indices.clear();
    appendWorldTriangles(vertices, indices);
    // A shape that appends nothing, such as a mesh with a bad index, gets zero-size bounds at the
    // object's position.
    if (vertices.empty()) {
        const Vec3 p = transform().position();
        return {p, p};
    }
    // Starts from a real vertex, as default bounds would pull the world origin in.
    Bounds b{vertices.front(), vertices.front()};
    for (const Vec3& v : vertices) {
        b.min = glm::min(b.min, v);
        b.max = glm::max(b.max, v);
    }
    return b;
}

Mat4 Collider::unscaledShapeFrame() const
{
    const Transform& t = transform();
    // The frame carries no scale, since createShape builds it into the shape, so the offset must
    // be scaled here.
    const Vec3 offset = center_ * glm::abs(t.lossyScale());
    return glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation()) *
           glm::translate(Mat4(1.0f), offset);
}

void Collider::onEnable()
{
    Engine::current().system<PhysicsWorld>().markTopologyDirty();
}

void Collider::onDisable()
{
    if (PhysicsWorld* w = Engine::current().findSystem<PhysicsWorld>()) {
        w->markTopologyDirty();
        // Its overlaps end here, with no exit, even if it is back before the next step.
        if (record_) {
            w->impl_->forgetPairs(record_->serial);
        }
    }
}

} // namespace tf
