/*
 * Entering and leaving both end in lose(), which ignores colliders not tagged Ptank, clears the
 * flag navmeshagent reads to choose between chase and guard post, then disables the sphere.
 */
#include "game/enemies/dummyareacol.h"

#include "game/enemies/EnemyShooting.h"
#include "platform/core/EngineLog.h"
#include "platform/core/GameObject.h"
#include "platform/physics/SphereCollider.h"

namespace game {

void dummyareacol::onTriggerEnter(tf::Collider& other)
{
    lose(other);
}

void dummyareacol::onTriggerExit(tf::Collider& other)
{
    lose(other);
}

void dummyareacol::lose(const tf::Collider& other)
{
    if (!other.gameObject().compareTag("Ptank")) {
        return;
    }
    tf::guarded([&] {
        EnemyShooting::gotyou = false;
        getComponent<tf::SphereCollider>()->setEnabled(false);
    });
}

} // namespace game
