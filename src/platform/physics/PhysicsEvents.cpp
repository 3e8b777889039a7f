#include <algorithm>

#include "platform/core/EngineLog.h"
#include "platform/core/FrameProfile.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsInternals.h"
#include "platform/physics/Rigidbody.h"

namespace tf {

namespace {

// Solids closer than this count as touching: Bullet stops a body at about this gap, so the
// first contact is seen with the velocity it came in with.
constexpr float contactSlop = 0.02f;

enum class TriggerEvent { Enter, Stay, Exit };

struct TriggerCall {
    TriggerEvent event;
    Ref<Collider> a;
    Ref<Collider> b;
};

struct ContactCall {
    Ref<Collider> a;
    Ref<Collider> b;
    Vec3 velocityA{0};
    Vec3 velocityB{0};
    std::vector<ContactPoint> pointsOnA; // normals point from b toward a
};

// Calls fn on every component of obj (enabled or not) while obj stays active.
template <class F> void deliver(GameObject& obj, const char* name, const F& fn)
{
    const auto& comps = obj.components();
    const std::size_t count = comps.size();
    for (std::size_t i = 0; i < count && i < comps.size(); ++i) {
        if (!obj.activeInHierarchy()) {
            return;
        }
        Component* c = comps[i].get();
        if (!c->destroyed()) {
            callGuarded(c, name, [&] { fn(*c); });
        }
    }
}

// The objects that hear about a collider: its own and the one of the body it rides on.
template <class F> void deliverTo(Collider& c, const char* name, const F& fn)
{
    GameObject& own = c.gameObject();
    deliver(own, name, fn);
    if (Rigidbody* rb = PhysicsWorldImpl::bodyOf(c); rb && &rb->gameObject() != &own) {
        deliver(rb->gameObject(), name, fn);
    }
}

void sendTrigger(TriggerEvent event, Collider& self, Collider& other)
{
    switch (event) {
    case TriggerEvent::Enter:
        deliverTo(self, "onTriggerEnter", [&](Component& c) { c.onTriggerEnter(other); });
        break;
    case TriggerEvent::Stay:
        deliverTo(self, "onTriggerStay", [&](Component& c) { c.onTriggerStay(other); });
        break;
    case TriggerEvent::Exit:
        deliverTo(self, "onTriggerExit", [&](Component& c) { c.onTriggerExit(other); });
        break;
    }
}

Collision collisionFor(Collider& other, const Vec3& relativeVelocity,
                       std::vector<ContactPoint> contacts)
{
    Collision col;
    col.collider = &other;
    col.gameObject = &other.gameObject();
    col.rigidbody = PhysicsWorldImpl::bodyOf(other);
    col.relativeVelocity = relativeVelocity;
    col.contacts = std::move(contacts);
    return col;
}

std::vector<ContactPoint> flipped(std::vector<ContactPoint> points)
{
    for (ContactPoint& p : points) {
        p.normal = -p.normal;
        std::swap(p.thisCollider, p.otherCollider);
    }
    return points;
}

} // namespace

Rigidbody* PhysicsWorldImpl::bodyOf(const Collider& c)
{
    return c.record_ ? c.record_->attached : nullptr;
}

Collider* PhysicsWorldImpl::colliderAt(const PhysicsBody& b, int childIndex) const
{
    if (b.kind != BodyKind::Rigid) {
        return b.collider;
    }
    if (b.parts.empty()) {
        return nullptr;
    }
    const bool inRange = childIndex >= 0 && childIndex < static_cast<int>(b.parts.size());
    return b.parts[inRange ? static_cast<std::size_t>(childIndex) : 0];
}

void PhysicsWorldImpl::forgetPairs(std::uint64_t serial)
{
    const auto involves = [serial](const auto& kv) {
        return kv.first.first == serial || kv.first.second == serial;
    };
    std::erase_if(triggerPairs, involves);
    std::erase_if(contactPairs, involves);
}

void PhysicsWorldImpl::collectAndSendEvents()
{
    std::map<PairKey, PairState> triggers;
    std::map<PairKey, ContactCall> contacts;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        auto* b0 = static_cast<PhysicsBody*>(m->getBody0()->getUserPointer());
        auto* b1 = static_cast<PhysicsBody*>(m->getBody1()->getUserPointer());
        if (!b0 || !b1 || m->getNumContacts() == 0) {
            continue;
        }
        const bool trigger = b0->kind == BodyKind::Trigger || b1->kind == BodyKind::Trigger;
        const float limit = trigger ? 0.0f : contactSlop;
        int first = -1;
        for (int p = 0; p < m->getNumContacts() && first < 0; ++p) {
            first = m->getContactPoint(p).getDistance() <= limit ? p : -1;
        }
        if (first < 0) {
            continue;
        }
        const btManifoldPoint& pt = m->getContactPoint(first);
        Collider* c0 = colliderAt(*b0, pt.m_index0);
        Collider* c1 = colliderAt(*b1, pt.m_index1);
        if (!c0 || !c1 || c0 == c1) {
            continue;
        }
        const bool swap = c0->record_->serial > c1->record_->serial;
        const PairKey key = swap ? PairKey(c1->record_->serial, c0->record_->serial)
                                 : PairKey(c0->record_->serial, c1->record_->serial);
        Collider* a = swap ? c1 : c0;
        Collider* b = swap ? c0 : c1;
        if (trigger) {
            triggers.emplace(key, PairState{a, b});
            continue;
        }
        ContactCall& call = contacts[key];
        if (!call.a) {
            call.a = a;
            call.b = b;
            const PhysicsBody* ba = swap ? b1 : b0;
            const PhysicsBody* bb = swap ? b0 : b1;
            call.velocityA = ba->kind == BodyKind::Rigid ? fromBt(ba->velocityBeforeStep) : Vec3(0);
            call.velocityB = bb->kind == BodyKind::Rigid ? fromBt(bb->velocityBeforeStep) : Vec3(0);
        }
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& cp = m->getContactPoint(p);
            if (cp.getDistance() <= contactSlop) {
                const Vec3 point = fromBt((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) *
                                          0.5f);
                // Bullet's normal points from body 1 toward body 0.
                const Vec3 normal = fromBt(cp.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
                call.pointsOnA.push_back({point, normal, a, b});
            }
        }
    }

    std::vector<TriggerCall> triggerCalls;
    for (const auto& [key, pair] : triggers) {
        const bool known = triggerPairs.contains(key);
        triggerCalls.push_back({known ? TriggerEvent::Stay : TriggerEvent::Enter, pair.a, pair.b});
    }
    for (const auto& [key, pair] : triggerPairs) {
        // A collider that left the world (deactivated, disabled, destroyed) sends no exit.
        if (!triggers.contains(key) && pair.a && pair.b && pair.a->inWorld() && pair.b->inWorld()) {
            triggerCalls.push_back({TriggerEvent::Exit, pair.a, pair.b});
        }
    }
    std::vector<ContactCall> contactCalls;
    std::map<PairKey, PairState> touching;
    for (auto& [key, call] : contacts) {
        touching.emplace(key, PairState{call.a, call.b});
        if (!contactPairs.contains(key)) {
            contactCalls.push_back(std::move(call));
        }
    }
    triggerPairs = std::move(triggers);
    contactPairs = std::move(touching);

    // The game's answers to the events are game time, not physics.
    const FrameProfile::Scope scope(FramePhase::Game);

    for (const TriggerCall& call : triggerCalls) {
        if (call.a && call.b) {
            sendTrigger(call.event, *call.a, *call.b);
        }
        if (call.a && call.b) {
            sendTrigger(call.event, *call.b, *call.a);
        }
    }
    for (const ContactCall& call : contactCalls) {
        if (call.a && call.b) {
            const Collision onA = collisionFor(*call.b, call.velocityB - call.velocityA,
                                               call.pointsOnA);
            deliverTo(*call.a, "onCollisionEnter", [&](Component& c) { c.onCollisionEnter(onA); });
        }
        if (call.a && call.b) {
            const Collision onB = collisionFor(*call.a, call.velocityA - call.velocityB,
                                               flipped(call.pointsOnA));
            deliverTo(*call.b, "onCollisionEnter", [&](Component& c) { c.onCollisionEnter(onB); });
        }
    }
}

} // namespace tf
