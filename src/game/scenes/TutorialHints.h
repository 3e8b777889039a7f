#pragma once

#include <map>
#include <string>

#include "platform/core/Ref.h"

namespace tf {
class GameObject;
} // namespace tf

namespace game {

// The hint objects of one level's lessons, by the director's field names ("joystickAnim",
// "zoomDemo", ...), each inactive and each with its appearance tween.
using LessonHints = std::map<std::string, tf::Ref<tf::GameObject>>;

// Builds, under the HUD root, a group "Lessons<NN>" holding the hints whose words the level
// gives (hint field -> words), each placed beside the control it points at: the joystick hint
// with the hand of its clip "joystickLeftAnim", the turret hint over the turret area, the
// flame, reset, zoom and airstrike hints by their buttons, and the banners of the demos near
// the top of the screen. Nothing of it catches a touch.
LessonHints buildLessonHints(tf::GameObject& hudRoot, int level,
                             const std::map<std::string, std::string>& words);

// The outline of the turret area shown while the turret lesson asks for a drag; inactive.
tf::GameObject& buildTurretAreaOutline(tf::GameObject& hudRoot);

} // namespace game
