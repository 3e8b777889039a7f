#pragma once

#include "platform/core/Component.h"

namespace game {

// The desktop keys of the battle HUD that the tank kit leaves to the game: the view and zoom
// keys press the view and zoom buttons, the pause key pauses or resumes. The kit's own keys
// (drive, turret, barrel, fire) stand for the HUD's joystick, turret area and fire button, so
// they act only while the HUD is shown: not behind the pause, complete or fail panels.
class HudKeys : public tf::Component {
public:
    HudKeys() = default;

    void awake() override;
    void update() override;
    // Again after the timed sequences, which hide and show the HUD, so the next frame's kit
    // input already follows them.
    void lateUpdate() override;
};

} // namespace game
