/*
 * Gives the agent a fresh destination each frame, chosen by the shared gotyou flag. start() must
 * run first, since it fetches the agent and creates the post that update() steers by.
 */
#include "game/enemies/navmeshagent.h"

#include "game/enemies/EnemyShooting.h"
#include "game/level/Level_Manger.h"
#include "platform/core/EngineLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavAgent.h"

namespace game {

void navmeshagent::start()
{
    agent = getComponent<tf::NavAgent>();
    // The post is a separate scene object because the enemy's own position changes as it drives.
    tf::GameObject& post = gameObject().scene().createObject("Tank Guarding Position");
    post.transform().setPosition(transform().position());
    empty = tf::Ref<tf::GameObject>(post);
}

void navmeshagent::update()
{
    tf::guarded([&] {
        const Level_Manger* level = Level_Manger::instance.get();
        if (level && level->levelFailed) {
            return;
        }
        tf::GameObject* tank = player_.tank();
        // Refreshed before the flag is tested, so target is current even while the enemy heads for
        // its post.
        target = tank;
        if (EnemyShooting::gotyou) {
            agent->setDestination(target->transform().position());
        } else {
            agent->setDestination(empty->transform().position());
        }
    });
}

} // namespace game
