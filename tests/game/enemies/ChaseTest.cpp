#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "game/enemies/BattleFixture.h"
#include "game/enemies/EnemyShooting.h"
#include "game/enemies/navmeshagent.h"
#include "game/level/Level_Manger.h"
#include "platform/kits/TankController.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavBuildInput.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/Rigidbody.h"

namespace game::test {
namespace {

float flatDistance(const tf::Vec3& a, const tf::Vec3& b)
{
    return glm::length(tf::Vec2(a.x - b.x, a.z - b.z));
}

// A patrolling enemy north of a building, the player's tank south of it, on a baked mesh.
class ChaseTest : public BattleFixture {
protected:
    ChaseTest()
    {
        tf::NavBuildInput input;
        input.addBox("Ground", {0, -0.5f, 0}, {160, 1, 160});
        input.addBox("Building", {0, 5, 20}, {30, 10, 10});
        EXPECT_TRUE(engine->system<tf::NavWorld>().bake(input, settings()));
        EnemyData data = enemyData(2);
        data.patrols = true;
        enemy = addEnemy(data, post).root;
        tank.addComponent<tf::Rigidbody>().setUseGravity(false);
        tank.addComponent<tf::TankController>();
        tank.transform().setPosition({0, 0, -10});
        frames(2);
    }

    static tf::NavBakeSettings settings()
    {
        tf::NavBakeSettings s;
        s.cellSize = 0.8f;
        s.agentRadius = 2.6f;
        return s;
    }

    // Runs the chase for `seconds`, failing if the enemy ever stands inside the building.
    void drive(float seconds)
    {
        for (float t = 0; t < seconds; t += 0.04f) {
            frames(1);
            const tf::Vec3 p = enemy->transform().position();
            ASSERT_FALSE(p.x > -15 && p.x < 15 && p.z > 15 && p.z < 25) << p.x << ", " << p.z;
        }
    }

    tf::NavAgent& agent() const { return *enemy->getComponent<tf::NavAgent>(); }

    const tf::Vec3 post{0, 0, 40};
    tf::GameObject* enemy = nullptr;
    tf::GameObject& tank = tf::createObject("PlayerTank");
};

// Seen, every patrolling enemy drives round the building to the player; lost, it drives back
// to its guard post, which was made where it stood.
TEST_F(ChaseTest, ChasesRoundBuildingsWhileSeenAndReturnsToItsPost)
{
    const tf::Ref<tf::GameObject> guard = enemy->getComponent<navmeshagent>()->empty;
    ASSERT_TRUE(guard);
    EXPECT_EQ(guard->name(), "Tank Guarding Position");
    EXPECT_EQ(guard->transform().position(), post);

    EnemyShooting::gotyou = true;
    drive(25);
    EXPECT_LT(flatDistance(enemy->transform().position(), tank.transform().position()), 12.0f);

    EnemyShooting::gotyou = false;
    drive(25);
    EXPECT_LT(flatDistance(enemy->transform().position(), post), 10.0f);
}

// After a failed level the agent keeps the destination it had, seen or not.
TEST_F(ChaseTest, AFailedLevelLeavesTheLastDestination)
{
    Level_Manger* level = nullptr;
    {
        tf::Engine::BuildScope build;
        level = &tf::createObject("Level_Manger").addComponent<Level_Manger>();
    }
    EnemyShooting::gotyou = true;
    frames(2);
    const tf::Vec3 chasing = agent().destination();
    EXPECT_LT(flatDistance(chasing, tank.transform().position()), 1.0f);

    level->levelFailed = true;
    EnemyShooting::gotyou = false;
    tank.transform().setPosition({30, 0, -30});
    frames(10);
    EXPECT_EQ(agent().destination(), chasing);
}

} // namespace
} // namespace game::test
