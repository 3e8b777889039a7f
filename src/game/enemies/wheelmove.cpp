#include "game/enemies/wheelmove.h"

#include "platform/core/Transform.h"

namespace game {

void wheelmove::start()
{
    f = false;
}

void wheelmove::update()
{
    if (f) {
        // About the left axis, -x.
        transform().rotate(tf::Vec3(-kDegreesPerFrame, 0, 0));
    }
}

} // namespace game
