/*
 * Flies an aircraft along two straight legs from a coroutine, one capped step per wake-up, and
 * sets off the explosion between them.
 */
#include "game/combat/airstrike.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "game/tutorial/Demo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

void airstrike::onEnable()
{
    startSequence(run());
}

bool airstrike::fly(const tf::GameObject& end)
{
    tf::Transform& t = plane->transform();
    const tf::Vec3 here = t.position();
    const tf::Vec3 goal = end.transform().position();
    distance = glm::distance(here, goal);
    if (distance <= kArrival) {
        return false;
    }
    // Capping the step at the remaining distance keeps a long frame from overshooting: with 2
    // units left and a 0.05 s frame, it moves 2, not 3, and the next call ends the leg.
    const float step = std::min(kSpeed * tf::Time::deltaTime(), distance);
    t.setPosition(here + (goal - here) * (step / distance));
    return true;
}

tf::Sequence airstrike::run()
{
    isDestination = false;
    while (fly(*movePoint)) {
        co_await tf::seconds(0.01f);
    }
    explosion->setActive(true);
    isDestination = true;
    while (fly(*movePoint2)) {
        co_await tf::seconds(0.01f);
    }
    plane->setActive(false);
    if (Demo::instance) {
        Demo::instance->checkLevelCompleteAirstrike();
    }
}

} // namespace game
