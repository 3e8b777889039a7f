#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

// Drives a truck along its waypoints, round and round: a step each frame moves it towards the
// current waypoint at `speed` and turns it to face it; within 0.3 units the next waypoint
// (wrapping to the first) is taken instead of moving. Once `canMove` is found cleared the drive
// ends for good.
class TruckMoving : public tf::Component {
public:
    TruckMoving() = default;

    // A waypoint this near counts as reached.
    static constexpr float kSwitchDistance = 0.3f;

    tf::Ref<tf::GameObject> truck;
    std::vector<tf::Ref<tf::GameObject>> path;
    // The destruction effect the tutorial shows.
    tf::Ref<tf::GameObject> particle;
    float speed = 0;
    bool canMove = true;
    int currentPaht = 0;
    float distance = 0;

    void start() override;

private:
    tf::Sequence moveTruck();
    // One step; false when the drive is over.
    bool step();
};

} // namespace game
