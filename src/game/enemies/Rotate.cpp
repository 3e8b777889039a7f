/*
 * Scales the turn by frame time: a 0.01 s frame turns 100 degrees.
 */
#include "game/enemies/Rotate.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace game {

void Rotate::update()
{
    transform().rotate(tf::Vec3(0, kDegreesPerSecond * tf::Time::deltaTime(), 0));
}

} // namespace game
