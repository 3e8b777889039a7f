/*
 * Runs the drive as a sequence begun in start(): step() moves the truck or picks the next
 * waypoint, and the loop waits 0.01 s between steps until step() returns false.
 */
#include "game/enemies/TruckMoving.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

void TruckMoving::start()
{
    startSequence(moveTruck());
}

tf::Sequence TruckMoving::moveTruck()
{
    while (step()) {
        co_await tf::seconds(0.01f);
    }
}

bool TruckMoving::step()
{
    if (!canMove) {
        return false;
    }
    tf::Transform& t = truck->transform();
    const tf::Vec3 goal = path.at(std::size_t(currentPaht))->transform().position();
    const tf::Vec3 here = t.position();
    distance = glm::distance(here, goal);
    if (distance > kSwitchDistance) {
        t.lookAt(goal);
        // Capping at the remaining distance keeps a long frame from overshooting: at speed 100, a
        // 0.02 s frame would reach 2 units, but with 0.5 left it moves 0.5.
        const float reach = std::min(speed * tf::Time::deltaTime(), distance);
        t.setPosition(here + (goal - here) * (reach / distance));
    } else {
        currentPaht = (currentPaht + 1) % int(path.size());
    }
    return true;
}

} // namespace game
