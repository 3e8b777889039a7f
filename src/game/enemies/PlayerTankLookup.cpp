/*
 * Returns the held controller's object while it is active in the hierarchy; otherwise a new search
 * replaces the held one, even with null.
 */
#include "game/enemies/PlayerTankLookup.h"

#include "platform/core/Engine.h"
#include "platform/kits/TankController.h"

namespace game {

tf::GameObject* PlayerTankLookup::tank()
{
    tf::TankController* held = held_.get();
    if (!held || !held->gameObject().activeInHierarchy()) {
        held_ = tf::findObjectOfType<tf::TankController>();
        held = held_.get();
    }
    return held ? &held->gameObject() : nullptr;
}

} // namespace game
