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

// Calls fn on every component of obj (enabled or not) whose class has the callback, while obj
// stays active.
template <class F>
void deliver(GameObject& obj, ComponentCallbacks which, const char* name, const F& fn)
{
    if (!obj.mayHaveCallback(which)) {
        return;
    }
    const auto& comps = obj.components();
    const std::size_t count = comps.size();
    for (std::size_t i = 0; i < count && i < comps.size(); ++i) {
        if (!obj.activeInHierarchy()) {
            return;
        }
        Component* c = comps[i].get();
        if (c->hasCallback(which) && !c->destroyed()) {
            callGuarded(c, name, [&] { fn(*c); });
        }
    }
}

// The objects that hear about a collider: its own and the one of the body it rides on.
template <class F>
void deliverTo(Collider& c, ComponentCallbacks which, const char* name, const F& fn)
{
    GameObject& own = c.gameObject();
    deliver(own, which, name, fn);
    if (Rigidbody* rb = PhysicsWorldImpl::bodyOf(c); rb && &rb->gameObject() != &own) {
        deliver(rb->gameObject(), which, name, fn);
    }
}

void sendTrigger(TriggerEvent event, Collider& self, Collider& other)
{
    switch (event) {
    case TriggerEvent::Enter:
        deliverTo(self, kTriggerEnterCallback, "onTriggerEnter",
                  [&](Component& c) { c.onTriggerEnter(other); });
        break;
    case TriggerEvent::Stay:
        deliverTo(self, kTriggerStayCallback, "onTriggerStay",
                  [&](Component& c) { c.onTriggerStay(other); });
        break;
    case TriggerEvent::Exit:
        deliverTo(self, kTriggerExitCallback, "onTriggerExit",
                  [&](Component& c) { c.onTriggerExit(other); });
        break;
    }
}

// Fills col for the side that receives it: other is what it touched.
void describe(Collision& col, Collider& other, const Vec3& relativeVelocity)
{
    col.collider = &other;
    col.gameObject = &other.gameObject();
    col.rigidbody = PhysicsWorldImpl::bodyOf(other);
    col.relativeVelocity = relativeVelocity;
}

// Sorts by key keeping the order of equal keys. Ties go by arrival, so an in-place sort gives
// what a stable one would, without the buffer std::stable_sort takes.
template <class T> void sortByKey(std::vector<T>& list)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i].arrival = static_cast<std::uint32_t>(i);
    }
    std::sort(list.begin(), list.end(), [](const T& x, const T& y) {
        return x.key < y.key || (x.key == y.key && x.arrival < y.arrival);
    });
}

// Looks keys up in a list sorted by key, each no lower than the last asked for: the lists of
// two steps are compared in one walk of each.
struct SortedWalk {
    const std::vector<PairState>& list;
    std::size_t at = 0;

    bool has(const PairKey& key)
    {
        while (at < list.size() && list[at].key < key) {
            ++at;
        }
        return at < list.size() && list[at].key == key;
    }
};

bool sameKey(const PairState& x, const PairState& y)
{
    return x.key == y.key;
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
    const auto involves = [serial](const PairState& p) {
        return p.key.first == serial || p.key.second == serial;
    };
    std::erase_if(pairs.triggers, involves);
    std::erase_if(pairs.touching, involves);
}

void PhysicsWorldImpl::collectAndSendEvents()
{
    collectPairs();
    findEvents();
    // The game's answers to the events are game time, not physics.
    const FrameProfile::Scope scope(FramePhase::Game);
    sendEvents();
}

// Reads this step's manifolds into the overlapping trigger pairs and the touching sources.
void PhysicsWorldImpl::collectPairs()
{
    pairs.nextTriggers.clear();
    pairs.sources.clear();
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
            pairs.nextTriggers.push_back({key, a, b});
            continue;
        }
        const PhysicsBody* ba = swap ? b1 : b0;
        const PhysicsBody* bb = swap ? b0 : b1;
        ContactSource& src = pairs.sources.emplace_back();
        src.key = key;
        src.a = a;
        src.b = b;
        src.velocityA = ba->kind == BodyKind::Rigid ? fromBt(ba->velocityBeforeStep) : Vec3(0);
        src.velocityB = bb->kind == BodyKind::Rigid ? fromBt(bb->velocityBeforeStep) : Vec3(0);
        src.manifold = m;
        src.swap = swap;
    }
    sweepRiders();
    // One entry per pair: the first manifold that showed it.
    sortByKey(pairs.nextTriggers);
    pairs.nextTriggers.erase(
        std::unique(pairs.nextTriggers.begin(), pairs.nextTriggers.end(), sameKey),
        pairs.nextTriggers.end());
    sortByKey(pairs.sources);
}

// Compares this step's pairs with the last step's: trigger enter, stay and exit, and the
// contacts that are new, with their points read while the manifolds are still there.
void PhysicsWorldImpl::findEvents()
{
    pairs.triggerCalls.clear();
    SortedWalk lastTriggers{pairs.triggers};
    for (const PairState& pair : pairs.nextTriggers) {
        const bool stay = lastTriggers.has(pair.key);
        pairs.triggerCalls.push_back(
            {stay ? TriggerEvent::Stay : TriggerEvent::Enter, pair.a, pair.b});
    }
    SortedWalk nextTriggers{pairs.nextTriggers};
    for (const PairState& pair : pairs.triggers) {
        // A collider that left the world (deactivated, disabled, destroyed) sends no exit.
        if (!nextTriggers.has(pair.key) && pair.a && pair.b && pair.a->inWorld() &&
            pair.b->inWorld()) {
            pairs.triggerCalls.push_back({TriggerEvent::Exit, pair.a, pair.b});
        }
    }
    std::swap(pairs.triggers, pairs.nextTriggers);

    pairs.nextTouching.clear();
    pairs.contactCalls.clear();
    pairs.points.clear();
    SortedWalk lastTouching{pairs.touching};
    for (std::size_t i = 0; i < pairs.sources.size();) {
        const ContactSource& head = pairs.sources[i];
        pairs.nextTouching.push_back({head.key, head.a, head.b});
        const bool isNew = !lastTouching.has(head.key);
        if (isNew) {
            pairs.contactCalls.push_back(
                {head.a, head.b, head.velocityA, head.velocityB, pairs.points.size(), 0});
        }
        for (; i < pairs.sources.size() && pairs.sources[i].key == head.key; ++i) {
            if (!isNew) {
                continue;
            }
            const ContactSource& src = pairs.sources[i];
            const btPersistentManifold& m = *src.manifold;
            for (int p = 0; p < m.getNumContacts(); ++p) {
                const btManifoldPoint& cp = m.getContactPoint(p);
                if (cp.getDistance() <= contactSlop) {
                    const Vec3 point = fromBt(
                        (cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f);
                    // Bullet's normal points from body 1 toward body 0.
                    const Vec3 normal = fromBt(cp.m_normalWorldOnB) * (src.swap ? -1.0f : 1.0f);
                    pairs.points.push_back({point, normal, head.a.get(), head.b.get()});
                    ++pairs.contactCalls.back().pointCount;
                }
            }
        }
    }
    std::swap(pairs.touching, pairs.nextTouching);
}

void PhysicsWorldImpl::sendEvents()
{
    for (const TriggerCall& call : pairs.triggerCalls) {
        if (call.a && call.b) {
            sendTrigger(call.event, *call.a, *call.b);
        }
        if (call.a && call.b) {
            sendTrigger(call.event, *call.b, *call.a);
        }
    }
    for (const ContactCall& call : pairs.contactCalls) {
        const auto first = pairs.points.begin() + static_cast<std::ptrdiff_t>(call.firstPoint);
        const auto last = first + static_cast<std::ptrdiff_t>(call.pointCount);
        if (call.a && call.b) {
            Collision& onA = pairs.onA;
            describe(onA, *call.b, call.velocityB - call.velocityA);
            onA.contacts.assign(first, last);
            deliverTo(*call.a, kCollisionEnterCallback, "onCollisionEnter",
                      [&](Component& c) { c.onCollisionEnter(onA); });
        }
        if (call.a && call.b) {
            Collision& onB = pairs.onB;
            describe(onB, *call.a, call.velocityA - call.velocityB);
            onB.contacts.assign(first, last);
            for (ContactPoint& p : onB.contacts) {
                p.normal = -p.normal;
                std::swap(p.thisCollider, p.otherCollider);
            }
            deliverTo(*call.b, kCollisionEnterCallback, "onCollisionEnter",
                      [&](Component& c) { c.onCollisionEnter(onB); });
        }
    }
}

} // namespace tf
