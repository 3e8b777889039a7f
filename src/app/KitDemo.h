#pragma once

namespace tf {

class Scene;

// The kit demo (treadfall --demo kits): the player's tank on an open yard with a few dummy
// targets carrying floating bars and map icons; the joystick, the keys, the dashboard, the
// chase camera with its views and the gun sight, and the minimap.
void buildKitDemoScene(Scene& scene);

} // namespace tf
