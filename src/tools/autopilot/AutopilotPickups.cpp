/*
 * Keeps a list of crates that have come into sight. look() first drops those found gone, then adds
 * newly seen ones; nearest() answers from that list alone and never searches the scene.
 */
#include "tools/autopilot/AutopilotPickups.h"

#include <algorithm>
#include <cmath>

#include "game/combat/PlayerCollision.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "tools/autopilot/AutopilotSight.h"

namespace tools {

namespace {

// The crate's middle, which the eye looks for.
constexpr float kCrateMiddle = 0.7f;

bool drawn(const tf::Ref<tf::GameObject>& crate)
{
    return crate && crate->activeInHierarchy();
}

} // namespace

void AutopilotPickups::look(const tf::GameObject& playerTank)
{
    // A remembered crate looked at and not there any more (taken) is forgotten.
    std::erase_if(known_, [&](const Known& k) {
        // Both tests are needed: a crate taken out of the player's view stays known until its
        // place is in sight again.
        return !drawn(k.crate) && AutopilotSight::inSight(k.position, playerTank, sightRange, 0.5f);
    });
    for (const game::PlayerCollision* pickup : tf::findObjectsOfType<game::PlayerCollision>()) {
        // The component sits on a child object, so the parent is what gets remembered and checked
        // for being drawn.
        tf::GameObject* crate = pickup->gameObject().parent();
        if (pickup->gameObject().name() != "healthpickup" || !crate) {
            continue;
        }
        // The raised point is what is stored, so later looks test the same spot that was first
        // seen.
        const tf::Vec3 at = crate->transform().position() + tf::Vec3(0, kCrateMiddle, 0);
        const bool remembered = std::any_of(known_.begin(), known_.end(),
                                            [&](const Known& k) { return k.crate.get() == crate; });
        if (!remembered && AutopilotSight::inSight(at, playerTank, sightRange, 0.5f)) {
            known_.push_back({tf::Ref<tf::GameObject>(*crate), at});
        }
    }
}

std::optional<tf::Vec3> AutopilotPickups::nearest(const tf::Vec3& from) const
{
    std::optional<tf::Vec3> best;
    float bestDistance = 0;
    for (const Known& k : known_) {
        const float d = std::hypot(k.position.x - from.x, k.position.z - from.z);
        // Height is ignored, and at equal distances the crate seen earlier wins.
        if (!best || d < bestDistance) {
            best = k.position;
            bestDistance = d;
        }
    }
    return best;
}

} // namespace tools
