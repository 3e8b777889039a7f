#pragma once

#include "platform/core/Component.h"

namespace game {

// The desktop keys of the battle HUD that the tank kit leaves to the game: the view and zoom
// keys press the view and zoom buttons, the pause key pauses or resumes.
class HudKeys : public tf::Component {
public:
    HudKeys() = default;

    void awake() override;
    void update() override;
};

} // namespace game
