#pragma once

#include "game/enemies/PlayerTankLookup.h"
#include "platform/core/Component.h"

namespace game {

// Keeps its object facing the player's tank, after the frame's animation.
class lookat2 : public tf::Component {
public:
    lookat2() = default;

    void lateUpdate() override;

private:
    PlayerTankLookup player_;
};

} // namespace game
