#pragma once

#include <vector>

namespace tf {
class GameObject;
} // namespace tf

namespace game {

class Level_Completed;

// The completion component's scene references: the victory caption, the next-enemy message
// and the gate notice on the HUD canvas (all inactive), and on every level's gate (an object
// tagged "Gate") an Animator whose state "GAte animaton" sinks the gate into the ground.
void buildCompletionObjects(tf::GameObject& canvas, Level_Completed& completion,
                            const std::vector<tf::GameObject*>& levels);

} // namespace game
