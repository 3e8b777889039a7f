/*
 * Checks that a patrolling enemy's navmeshagent takes the active player tank as its target and
 * lets go of it when no tank is active. The test switches two tanks on and off, and gives the
 * enemy two frames after each change before it reads the target.
 */
#include <gtest/gtest.h>

#include "game/enemies/BattleFixture.h"
#include "game/enemies/navmeshagent.h"
#include "platform/kits/TankController.h"
#include "platform/physics/Rigidbody.h"

namespace game::test {
namespace {

class PatrolTargetTest : public BattleFixture {
protected:
    static tf::GameObject& addTank(const char* name)
    {
        tf::GameObject& tank = tf::createObject(name);
        tank.addComponent<tf::Rigidbody>().setUseGravity(false);
        tank.addComponent<tf::TankController>();
        return tank;
    }
};

// The chase follows whichever tank is the active one, also after the player's tank changes.
TEST_F(PatrolTargetTest, TargetFollowsTheActivePlayerTank)
{
    EnemyData data = enemyData(1);
    data.patrols = true;
    const TestEnemy e = addEnemy(data, {0, 0, 40});
    tf::GameObject& first = addTank("First");
    tf::GameObject& second = addTank("Second");
    second.setActive(false);
    frames(2);
    const navmeshagent& patrol = *e.root->getComponent<navmeshagent>();
    EXPECT_EQ(patrol.target.get(), &first);

    first.setActive(false);
    second.setActive(true);
    frames(2);
    EXPECT_EQ(patrol.target.get(), &second);

    // With neither tank active the target must become empty, not keep the last tank; the step
    // after this shows that a tank can still be picked up again.
    second.setActive(false);
    frames(2);
    EXPECT_FALSE(patrol.target);

    first.setActive(true);
    frames(2);
    EXPECT_EQ(patrol.target.get(), &first);
}

} // namespace
} // namespace game::test
