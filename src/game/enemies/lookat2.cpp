#include "game/enemies/lookat2.h"

#include "platform/core/GameObject.h"

namespace game {

void lookat2::lateUpdate()
{
    // No player's tank in the scene: nothing to face this frame.
    if (const tf::GameObject* tank = player_.tank()) {
        transform().lookAt(tank->transform().position());
    }
}

} // namespace game
