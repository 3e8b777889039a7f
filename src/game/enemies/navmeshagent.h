#pragma once

#include "game/enemies/PlayerTankLookup.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tf {
class NavAgent;
} // namespace tf

namespace game {

// An enemy's movement on the navigation mesh: while some turret has the player in range
// (EnemyShooting::gotyou) it drives towards the player's tank, otherwise back to its guard
// post. After a failed level the agent keeps its last destination.
class navmeshagent : public tf::Component {
public:
    navmeshagent() = default;

    tf::Ref<tf::NavAgent> agent;
    // The guard post "Tank Guarding Position", made at start where the enemy stands.
    tf::Ref<tf::GameObject> empty;
    // The player's tank, taken every frame from the active tank controller.
    tf::Ref<tf::GameObject> target;

    void start() override;
    void update() override;

private:
    PlayerTankLookup player_;
};

} // namespace game
