#pragma once

#include "platform/core/Ref.h"

namespace tf {
class GameObject;
class TankController;
} // namespace tf

namespace game {

// The player's tank as components that follow it find it: the active tank controller. The one
// found is kept and searched for again only once it is gone or inactive, since a search walks
// every component of the scene.
class PlayerTankLookup {
public:
    // The active tank controller's object, or null when there is none.
    tf::GameObject* tank();

private:
    tf::Ref<tf::TankController> held_;
};

} // namespace game
