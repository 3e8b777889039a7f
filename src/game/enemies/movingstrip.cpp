/*
 * Turns the agent's speed into two effects: the tread scroll here and the flag that
 * wheelmove::update reads.
 */
#include "game/enemies/movingstrip.h"

#include <glm/geometric.hpp>

#include "game/enemies/wheelmove.h"
#include "platform/core/EngineLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/nav/NavAgent.h"
#include "platform/render/MeshRenderer.h"

namespace game {

void movingstrip::update()
{
    tf::guarded([&] {
        if (glm::length(agent->velocity()) > 0) {
            // The offset comes from the clock, not a running sum: at 1.5 s it is 3, whenever the
            // agent set off.
            getComponent<tf::MeshRenderer>()->material.textureOffset = {0, 2 * tf::Time::time()};
            wheelmove::f = true;
        } else {
            wheelmove::f = false;
        }
    });
}

} // namespace game
