#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class Level_Manger;

// Water that ends the level: the player's tank driving into it freezes the game (audio paused,
// time scale 0) with the battle HUD hidden and the failure panel shown. It pays nothing and
// reports nothing: the fail flow does not run.
class waterlevelfailed : public tf::Component {
public:
    waterlevelfailed() = default;

    tf::Ref<Level_Manger> manager;

    void start() override;
    void onTriggerEnter(tf::Collider& other) override;
};

} // namespace game
