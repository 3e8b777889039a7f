#pragma once

#include <vector>

#include "platform/core/Ref.h"

namespace tf {
class GameObject;
} // namespace tf

// Small steps the director's lessons repeat. Each throws on a missing object or component, so
// the operation or sequence that takes it ends there.
namespace game::demo {

// Activates or deactivates every object of the list, in order.
void setAllActive(const std::vector<tf::Ref<tf::GameObject>>& objects, bool active);
// Shows the object and plays its appearance tween from the start.
void showWithTween(const tf::Ref<tf::GameObject>& object);
// Switches the drawing of the object's own graphics and its children's on or off, leaving the
// object active (a button drawn no more, and no longer hit by touches).
void setDrawn(tf::GameObject& object, bool drawn);

} // namespace game::demo
