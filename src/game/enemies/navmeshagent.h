#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tf {
class NavAgent;
class TankController;
} // namespace tf

namespace game {

// An enemy's movement on the navigation mesh: while some turret has the player in range
// (EnemyShooting::gotyou) it drives towards the player's tank, otherwise it goes back to its
// guard post, or walks its guard route from point to point when it has one. After a failed
// level the agent keeps its last destination.
class navmeshagent : public tf::Component {
public:
    navmeshagent() = default;

    tf::Ref<tf::NavAgent> agent;
    // The guard post "Tank Guarding Position", made at start where the enemy stands.
    tf::Ref<tf::GameObject> empty;
    // The player's tank, taken every frame from the active tank controller.
    tf::Ref<tf::GameObject> target;
    // Guard route; walked in order and round again.
    std::vector<tf::Vec3> patrolPoints;
    // Distance at which a route point counts as reached.
    float arriveDistance = 2;

    void start() override;
    void update() override;

    std::size_t currentPoint() const { return point_; }

private:
    tf::Vec3 guardDestination();
    // The active tank controller; searched for again only when the one held is gone or
    // inactive, since a search walks every component of the scene.
    tf::TankController* playerController();

    std::size_t point_ = 0;
    tf::Ref<tf::TankController> player_;
};

} // namespace game
