/*
 * Answers ray, sphere and static-collider queries against the Bullet world. The ray and sphere
 * queries refuse unusable input first, then bring the world up to date through syncForQuery, and
 * only then let Bullet walk it with a callback that gathers or narrows the hits. Bullet reports
 * collision objects, so colliderAt turns an object and its child index back into a Collider.
 * Collider serials settle ties and give the sphere query its order, so those answers don't depend
 * on the order in which Bullet visits things.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsInternals.h"
#include "platform/physics/PhysicsWorld.h"

namespace tf {

namespace {

// Rays longer than this are cut; the level is far smaller.
constexpr float longestRay = 100000.0f;

// A ray's unit direction and the length it is traced for; none when it can hit nothing.
struct RaySpan {
    // Unit length, so a fraction of the ray times reach is a world distance.
    Vec3 dir;
    float reach;
};

// A direction of (0, 0, 4) with maxDistance 50 gives dir (0, 0, 1) and reach 50: the direction's
// length never scales the distance. An infinite maxDistance is accepted and cut to longestRay.
std::optional<RaySpan> spanOf(const Vec3& direction, float maxDistance)
{
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN fails them too. A zero direction must stop here,
    // before the division below.
    if (!(length > 0) || !(maxDistance > 0) || !std::isfinite(length)) {
        return std::nullopt;
    }
    return RaySpan{direction / length, std::min(maxDistance, longestRay)};
}

// Shared by the callbacks' broadphase checks: an object without a PhysicsBody behind it is never
// reported, and a trigger only when the caller asked for triggers.
bool reportable(const btCollisionObject* o, QueryTriggers triggers)
{
    const auto* b = static_cast<const PhysicsBody*>(o->getUserPointer());
    return b && (triggers == QueryTriggers::Collide || b->kind != BodyKind::Trigger);
}

// One raw hit, kept until the ray is done; body and child are what colliderAt needs to find the
// collider.
struct RayHitRecord {
    float fraction;
    const PhysicsBody* body;
    // Child index in the compound, or -1 when Bullet gave no shape info; colliderAt takes a Rigid
    // body's first part for an index out of range.
    int child;
    btVector3 normal;
};

// Stores hits as they arrive, in no promised order. With all set, m_closestHitFraction stays at
// its starting 1, so Bullet goes on reporting hits behind ones already found; otherwise each hit
// shortens the ray.
struct RayCollector final : btCollisionWorld::RayResultCallback {
    RayCollector(QueryTriggers t, bool everything) : triggers(t), all(everything) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        return RayResultCallback::needsCollision(proxy) &&
               reportable(static_cast<btCollisionObject*>(proxy->m_clientObject), triggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override
    {
        // A normal given in the object's own space is only rotated to world space; the position
        // plays no part in a direction.
        const btVector3 normal = normalInWorld
                                     ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() *
                                           r.m_hitNormalLocal;
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        hits.push_back({r.m_hitFraction,
                        static_cast<const PhysicsBody*>(r.m_collisionObject->getUserPointer()),
                        child, normal});
        m_collisionObject = r.m_collisionObject;
        if (!all) {
            m_closestHitFraction = r.m_hitFraction;
        }
        return m_closestHitFraction;
    }

    QueryTriggers triggers;
    bool all;
    std::vector<RayHitRecord> hits;
};

// Collects the body and child index behind each contact with the probe sphere. One collider may be
// added several times, once per contact point, so the caller has to remove repeats.
struct SphereCollector final : btCollisionWorld::ContactResultCallback {
    SphereCollector(const btCollisionObject& p, QueryTriggers t) : probe(p), triggers(t) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        return ContactResultCallback::needsCollision(proxy) &&
               reportable(static_cast<btCollisionObject*>(proxy->m_clientObject), triggers);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                             int index0, const btCollisionObjectWrapper* w1, int,
                             int index1) override
    {
        // A positive distance is a gap: the shapes are near but apart. Exactly 0 counts as an
        // overlap.
        if (cp.getDistance() > 0) {
            return 0;
        }
        // Bullet may pass the probe on either side, so the other object and its child index must
        // be taken from the same, opposite side.
        const bool firstIsProbe = w0->getCollisionObject() == &probe;
        const btCollisionObject* other = firstIsProbe ? w1->getCollisionObject()
                                                      : w0->getCollisionObject();
        found.emplace_back(static_cast<const PhysicsBody*>(other->getUserPointer()),
                           firstIsProbe ? index1 : index0);
        return 0;
    }

    const btCollisionObject& probe;
    QueryTriggers triggers;
    std::vector<std::pair<const PhysicsBody*, int>> found;
};

} // namespace

// Views nest by counting. Only the outermost one clears heldSynced, so the first query inside it
// syncs and an inner view reuses that result.
PhysicsWorld::HeldView::HeldView(PhysicsWorld& world) : world_(world)
{
    if (world_.impl_->heldViews++ == 0) {
        world_.impl_->heldSynced = false;
    }
}

PhysicsWorld::HeldView::~HeldView()
{
    --world_.impl_->heldViews;
}

// Outside a held view each call syncs. Inside one only the first does, so changes made to the
// scene after that query are not picked up here until the outermost view has closed.
void PhysicsWorld::syncForQuery()
{
    if (impl_->heldViews > 0) {
        if (impl_->heldSynced) {
            return;
        }
        impl_->heldSynced = true;
    }
    impl_->sync();
}

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           RaycastHit& hit, QueryTriggers triggers)
{
    // The nearest hit alone, kept as it comes: a per-frame ray (an aiming line, a camera
    // probe) allocates nothing. Ties go to the collider added first, as in raycastAll.
    const std::optional<RaySpan> span = spanOf(direction, maxDistance);
    // Here and on a miss, hit keeps what the caller had in it.
    if (!span) {
        return false;
    }
    syncForQuery();
    const auto [dir, reach] = *span;
    // Keeps only the nearest reportable hit that maps to a collider. Bullet drops hits that are
    // not nearer than the closest fraction so far, so that is held a hair above the best one to
    // let an equally near hit through for the tie-break.
    struct NearestRay final : btCollisionWorld::RayResultCallback {
        NearestRay(QueryTriggers t, const PhysicsWorldImpl& w) : triggers(t), world(w) {}

        bool needsCollision(btBroadphaseProxy* proxy) const override
        {
            return RayResultCallback::needsCollision(proxy) &&
                   reportable(static_cast<btCollisionObject*>(proxy->m_clientObject), triggers);
        }

        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override
        {
            const auto* body = static_cast<const PhysicsBody*>(
                r.m_collisionObject->getUserPointer());
            const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = body ? world.colliderAt(*body, child) : nullptr;
            // A body that maps to no collider never wins and doesn't shorten the ray. At equal
            // fractions the lower serial wins, whichever arrived first.
            const bool better = c && (!collider || r.m_hitFraction < fraction ||
                                      (r.m_hitFraction == fraction &&
                                       c->record_->serial < collider->record_->serial));
            if (better) {
                collider = c;
                fraction = r.m_hitFraction;
                normal = normalInWorld ? r.m_hitNormalLocal
                                       : r.m_collisionObject->getWorldTransform().getBasis() *
                                             r.m_hitNormalLocal;
                m_collisionObject = r.m_collisionObject;
                // A hit at fraction 0.5 sets the limit to about 0.5000006. A hit at 0.5000003 then
                // still arrives but loses the comparison above, while one at exactly 0.5 gets its
                // tie-break. The cap at 1 keeps the limit from passing the ray's end.
                m_closestHitFraction = std::min(1.0f, fraction * 1.000001f + 1e-7f);
            }
            return m_closestHitFraction;
        }

        QueryTriggers triggers;
        const PhysicsWorldImpl& world;
        Collider* collider = nullptr;
        float fraction = 1;
        btVector3 normal{0, 1, 0};
    };
    NearestRay nearest(triggers, *impl_);
    impl_->world.rayTest(toBt(origin), toBt(origin + dir * reach), nearest);
    if (!nearest.collider) {
        return false;
    }
    hit = RaycastHit{};
    // The fraction is of the traced length, which may be less than maxDistance: 0.25 of a reach of
    // 40 is a distance of 10.
    hit.distance = nearest.fraction * reach;
    hit.point = origin + dir * hit.distance;
    hit.normal = glm::normalize(fromBt(nearest.normal));
    hit.collider = nearest.collider;
    hit.rigidbody = nearest.collider->attachedRigidbody();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction,
                                                 float maxDistance, QueryTriggers triggers)
{
    std::vector<RaycastHit> out;
    const std::optional<RaySpan> span = spanOf(direction, maxDistance);
    if (!span) {
        return out;
    }
    syncForQuery();
    const auto [dir, reach] = *span;
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + dir * reach);
    RayCollector collector(triggers, true);
    impl_->world.rayTest(from, to, collector);
    for (const RayHitRecord& h : collector.hits) {
        Collider* c = impl_->colliderAt(*h.body, h.child);
        if (!c) {
            continue;
        }
        RaycastHit r;
        r.distance = h.fraction * reach;
        r.point = origin + dir * r.distance;
        r.normal = glm::normalize(fromBt(h.normal));
        r.collider = c;
        r.rigidbody = c->attachedRigidbody();
        out.push_back(r);
    }
    // Must come before the repeats are dropped, since that step keeps the first hit it sees of
    // each collider.
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) {
            return a.distance < b.distance;
        }
        return a.collider->record_->serial < b.collider->record_->serial;
    });
    // A ray through a mesh or a compound meets one collider more than once; keep the nearest.
    std::vector<const Collider*> seen;
    // Hits on A at 3, B at 5 and A at 7 leave A at 3 and B at 5. The list is captured by
    // reference, so copies of the predicate made by the algorithm share it.
    std::erase_if(out, [&seen](const RaycastHit& h) {
        if (std::find(seen.begin(), seen.end(), h.collider) != seen.end()) {
            return true;
        }
        seen.push_back(h.collider);
        return false;
    });
    return out;
}

// accept runs inside Bullet's walk of the world, so it must not add, move or remove bodies. It is
// asked in arrival order, not by distance, and may approve a hit that a nearer one later replaces.
bool PhysicsWorld::raycastFiltered(const Vec3& origin, const Vec3& direction, float maxDistance,
                                   RaycastHit& hit, QueryTriggers triggers,
                                   bool (*accept)(const void*, const RaycastHit&),
                                   const void* context)
{
    const std::optional<RaySpan> span = spanOf(direction, maxDistance);
    if (!span) {
        return false;
    }
    syncForQuery();
    const auto [dir, reach] = *span;
    // Keeps the best accepted hit by raycastAll's order: distance, then the collider added
    // first. Bullet is let through a hair beyond the best fraction, as in raycast, so a hit
    // at an equal distance still arrives for the tie-break.
    struct FirstRay final : btCollisionWorld::RayResultCallback {
        bool needsCollision(btBroadphaseProxy* proxy) const override
        {
            return RayResultCallback::needsCollision(proxy) &&
                   reportable(static_cast<btCollisionObject*>(proxy->m_clientObject), triggers);
        }

        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override
        {
            const auto* body = static_cast<const PhysicsBody*>(
                r.m_collisionObject->getUserPointer());
            const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = body ? world->colliderAt(*body, child) : nullptr;
            if (!c) {
                return m_closestHitFraction;
            }
            const float distance = r.m_hitFraction * reach;
            // Tested before accept, so the caller's function is asked only about hits that would
            // become the best. The >= also drops a second hit on the best collider at the same
            // distance.
            if (found && (distance > best.distance ||
                          (distance == best.distance &&
                           c->record_->serial >= best.collider->record_->serial))) {
                return m_closestHitFraction;
            }
            RaycastHit h;
            h.distance = distance;
            h.point = origin + dir * distance;
            h.normal = glm::normalize(fromBt(
                normalInWorld
                    ? r.m_hitNormalLocal
                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal));
            h.collider = c;
            h.rigidbody = c->attachedRigidbody();
            // A refused hit leaves the limit alone, so the ray passes through it and things behind
            // can still be found.
            if (!accept(context, h)) {
                return m_closestHitFraction;
            }
            best = h;
            found = true;
            m_collisionObject = r.m_collisionObject;
            m_closestHitFraction = std::min(1.0f, r.m_hitFraction * 1.000001f + 1e-7f);
            return m_closestHitFraction;
        }

        QueryTriggers triggers = QueryTriggers::Ignore;
        const PhysicsWorldImpl* world = nullptr;
        float reach = 0;
        Vec3 origin{0};
        Vec3 dir{0};
        bool (*accept)(const void*, const RaycastHit&) = nullptr;
        const void* context = nullptr;
        bool found = false;
        RaycastHit best;
    };
    FirstRay first;
    first.triggers = triggers;
    first.world = impl_.get();
    first.reach = reach;
    first.origin = origin;
    first.dir = dir;
    first.accept = accept;
    first.context = context;
    impl_->world.rayTest(toBt(origin), toBt(origin + dir * reach), first);
    if (first.found) {
        hit = first.best;
    }
    return first.found;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const Vec3& centre, float radius,
                                                   QueryTriggers triggers)
{
    std::vector<Collider*> out;
    // Zero, negative, NaN and infinite radii find nothing and cause no sync.
    if (!(radius > 0) || !std::isfinite(radius)) {
        return out;
    }
    syncForQuery();
    btSphereShape shape(radius);
    // The probe is never added to the world; contactTest only compares it with what is there. It
    // points at the shape above, which is declared first and so outlives it.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(centre)));
    SphereCollector collector(probe, triggers);
    impl_->world.contactTest(&probe, collector);
    // Keyed by serial, this drops the repeats and puts the result in ascending serial order.
    std::map<std::uint64_t, Collider*> unique;
    for (const auto& [body, index] : collector.found) {
        if (Collider* c = impl_->colliderAt(*body, index)) {
            unique.emplace(c->record_->serial, c);
        }
    }
    for (const auto& [serial, c] : unique) {
        out.push_back(c);
    }
    return out;
}

// Roles are settled by the sync, so it has to come first. Triggers and the parts of Rigid bodies
// have other roles and are left out.
std::vector<Collider*> PhysicsWorld::staticColliders()
{
    syncForQuery();
    std::vector<Collider*> out;
    for (const auto& r : impl_->colliders) {
        if (r->role == ColliderRole::Static) {
            out.push_back(r->collider);
        }
    }
    return out;
}

} // namespace tf
