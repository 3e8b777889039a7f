/*
 * Ends a shell's flight in one of two ways, by a contact or by age, and both run into explode().
 * The exploded_ flag lets the first of them win, so effect, push and removal happen once per
 * shell.
 */
#include "platform/kits/KitShell.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace tf {

void KitShell::start()
{
    if (Rigidbody* rb = getComponent<Rigidbody>().get()) {
        rb->setCollisionDetection(CollisionDetection::Continuous);
        rb->setInterpolation(Interpolation::Interpolate);
    }
}

void KitShell::update()
{
    lifeTime += Time::deltaTime();
    if (lifeTime > lifeTimeOfTheBullet) {
        explode();
    }
}

void KitShell::onCollisionEnter(const Collision& collision)
{
    if (exploded_) {
        return;
    }
    if (onHit && collision.gameObject) {
        onHit(*collision.gameObject);
    }
    explode();
}

void KitShell::explode()
{
    if (exploded_) {
        return;
    }
    // Set ahead of the effect and the pushes, so that another call finds the shell already spent.
    exploded_ = true;
    const Vec3 at = transform().position();
    if (explosionEffect) {
        instantiate(*explosionEffect, at, transform().rotation());
    }
    Rigidbody* own = getComponent<Rigidbody>().get();
    auto& world = Engine::current().system<PhysicsWorld>();
    std::vector<Rigidbody*> pushed;
    for (Collider* c : world.overlapSphere(at, explosionRadius, QueryTriggers::Ignore)) {
        Rigidbody* rb = c->attachedRigidbody();
        // A body with several colliders can turn up once for each; the list keeps it from being
        // pushed again. The shell's own body is passed over.
        if (!rb || rb == own || std::find(pushed.begin(), pushed.end(), rb) != pushed.end()) {
            continue;
        }
        pushed.push_back(rb);
        rb->addExplosionForce(explosionForce, at, explosionRadius, 0.3f);
    }
    destroy(gameObject());
}

} // namespace tf
