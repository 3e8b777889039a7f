#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

// The airstrike's run, started each time its object is activated: the aircraft flies straight
// to movePoint at 60 units per second of game time, sets off the prepared explosion there,
// flies on to movePoint2, disappears and reports the airstrike goal to the tutorial director.
// Its rotation is left as it is; the run deals no damage itself.
class airstrike : public tf::Component {
public:
    airstrike() = default;

    static constexpr float kSpeed = 60;
    // A leg's end this near counts as reached.
    static constexpr float kArrival = 0.1f;

    tf::Ref<tf::GameObject> plane;
    tf::Ref<tf::GameObject> movePoint;
    tf::Ref<tf::GameObject> explosion;
    tf::Ref<tf::GameObject> movePoint2;
    float distance = 0;
    bool isDestination = false;

    void onEnable() override;

private:
    tf::Sequence run();
    // Moves the aircraft one step towards end; false once it is there.
    bool fly(const tf::GameObject& end);
};

} // namespace game
