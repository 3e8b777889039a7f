#include "game/enemies/navmeshagent.h"

#include <glm/geometric.hpp>

#include "game/enemies/EnemyShooting.h"
#include "game/level/Level_Manger.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineLog.h"
#include "platform/kits/TankController.h"
#include "platform/nav/NavAgent.h"

namespace game {

void navmeshagent::start()
{
    agent = getComponent<tf::NavAgent>();
    tf::GameObject& post = gameObject().scene().createObject("Tank Guarding Position");
    post.transform().setPosition(transform().position());
    empty = tf::Ref<tf::GameObject>(post);
}

tf::Vec3 navmeshagent::guardDestination()
{
    if (patrolPoints.empty()) {
        return empty->transform().position();
    }
    const tf::Vec3 here = transform().position();
    const tf::Vec3& goal = patrolPoints[point_];
    const tf::Vec2 flat(goal.x - here.x, goal.z - here.z);
    if (glm::length(flat) <= arriveDistance) {
        point_ = (point_ + 1) % patrolPoints.size();
    }
    return patrolPoints[point_];
}

tf::TankController* navmeshagent::playerController()
{
    tf::TankController* held = player_.get();
    if (!held || !held->gameObject().activeInHierarchy()) {
        player_ = tf::findObjectOfType<tf::TankController>();
        held = player_.get();
    }
    return held;
}

void navmeshagent::update()
{
    tf::guarded([&] {
        const Level_Manger* level = Level_Manger::instance.get();
        if (level && level->levelFailed) {
            return;
        }
        const tf::TankController* player = playerController();
        target = player ? tf::Ref<tf::GameObject>(player->gameObject()) : tf::Ref<tf::GameObject>();
        if (EnemyShooting::gotyou) {
            agent->setDestination(target->transform().position());
        } else {
            agent->setDestination(guardDestination());
        }
    });
}

} // namespace game
