#pragma once

#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tf {
class GameObject;
} // namespace tf

namespace tools {

// The health pickups a player has seen lying in the level (the white crates with the green
// cross): each is remembered where it was seen until the player looks there and finds it gone.
class AutopilotPickups {
public:
    // Farthest a crate can be picked out on screen.
    float sightRange = 150;

    void reset() { known_.clear(); }
    // Looks once through the views on screen.
    void look(const tf::GameObject& playerTank);
    // The nearest known crate, if any.
    std::optional<tf::Vec3> nearest(const tf::Vec3& from) const;

private:
    struct Known {
        tf::Ref<tf::GameObject> crate;
        tf::Vec3 position{0};
    };
    std::vector<Known> known_;
};

} // namespace tools
