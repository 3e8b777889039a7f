/*
 * Scales the turn by frame time: 45 degrees a second over 0.02 s gives 0.9.
 */
#include "app/Turntable.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace tf {

void Turntable::update()
{
    transform().rotate(axis_ * (degreesPerSecond_ * Time::deltaTime()), Space::World);
}

} // namespace tf
