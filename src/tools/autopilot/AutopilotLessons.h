#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tf {
class GameObject;
} // namespace tf

namespace tools {

// What a lesson on screen asks of the player now.
struct LessonAsk {
    // A button to tap: the one a hint points at, or the airstrike button once it is offered.
    std::optional<std::string> tap;
    // The flame hint is up: hold the flamethrower.
    bool holdFlame = false;
    // A place to drive onto: a joystick marker or the airstrike pickup in sight.
    std::optional<tf::Vec3> driveOnto;
};

// Follows the early levels' lessons as a player reads them: the hints drawn on the HUD (each
// stands beside the control it asks for), the buttons they bring in, and the markers and the
// pickup drawn in the world. Nothing here reads the game's state.
class AutopilotLessons {
public:
    // How near a marker's middle the tank drives before it counts as passed.
    float markerReach = 2.5f;

    // Forgets the markers passed and the pickup seen (a new level).
    void reset();
    // Looks at the HUD and the views once.
    LessonAsk look(const tf::GameObject& playerTank, float now);

private:
    std::optional<tf::Vec3> nextMarker(const tf::GameObject& playerTank);
    std::optional<tf::Vec3> pickupPlace(const tf::GameObject& playerTank);

    std::vector<tf::Ref<tf::GameObject>> passed_;
    tf::Ref<tf::GameObject> pickup_;
    tf::Vec3 pickupAt_{0};
    // A hint's button is tapped once per showing of the hint.
    std::vector<tf::Ref<tf::GameObject>> answered_;
    float nextTap_ = 0;
};

} // namespace tools
