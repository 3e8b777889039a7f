#pragma once

#include <string>

#include "platform/core/Math.h"

namespace tf {
class GameObject;
} // namespace tf

namespace game {

// A pickup at `at` under the level object, inactive: its visible object (returned, named
// `name` as well), which is hidden when the pickup is taken, holds the trigger object `name`
// ("healthpickup", "FlameThrowerPickUp" or "airstrikepickup") with PlayerCollision; that object's
// first child is the effect shown when it is taken: a burst, a chime and a typed popup, gone after
// 4 s.
tf::GameObject& buildPickup(tf::GameObject& level, const std::string& name, const tf::Vec3& at);

} // namespace game
