#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsFixture.h"

namespace tf::test {
namespace {

class TriggerTest : public PhysicsFixture {
protected:
    // A 2-unit trigger zone at the origin tagged "Range", and a "Player" ball 3 units to its
    // left moving right at 10 units/s: it enters on the first step it overlaps, stays while
    // inside, and leaves on the far side.
    void SetUp() override
    {
        GameObject& zone = box("Zone", Vec3(0), Vec3(2));
        zone.setTag("Range");
        zone.getComponent<BoxCollider>()->setTrigger(true);
        zoneLog = &zone.addComponent<EventLog>("zone", log);
        player = &ball("Player", Vec3(-3, 0, 0), 0.5f);
        player->gameObject().setTag("Player");
        playerLog = &player->gameObject().addComponent<EventLog>("player", log);
        player->setVelocity(Vec3(10, 0, 0));
    }

    EventLog* zoneLog = nullptr;
    EventLog* playerLog = nullptr;
    Rigidbody* player = nullptr;
};

TEST_F(TriggerTest, EnterStayExitReachBothSidesWithTheOtherTag)
{
    steps(60);
    const std::vector<std::string> sides[] = {
        {"zone.enter:Player", "zone.stay:Player", "zone.exit:Player"},
        {"player.enter:Range", "player.stay:Range", "player.exit:Range"},
    };
    for (const auto& side : sides) {
        EXPECT_EQ(count(side[0]), 1) << side[0];
        // Overlap lasts (2 + 2 * 0.5) / 10 = 0.3 s, 15 steps: one enter, then stays.
        EXPECT_NEAR(count(side[1]), 14, 1) << side[1];
        EXPECT_EQ(count(side[2]), 1) << side[2];
    }
    // Order: enter before every stay, exit after.
    const auto first = [&](const std::string& e) {
        return std::find(log.begin(), log.end(), e) - log.begin();
    };
    EXPECT_LT(first("zone.enter:Player"), first("zone.stay:Player"));
    EXPECT_LT(first("zone.stay:Player"), first("zone.exit:Player"));
    EXPECT_GT(player->transform().position().x, 3.0f);
}

TEST_F(TriggerTest, DisabledListenersStillHearEvents)
{
    zoneLog->setEnabled(false);
    playerLog->setEnabled(false);
    steps(60);
    EXPECT_EQ(count("zone.enter:Player"), 1);
    EXPECT_EQ(count("player.exit:Range"), 1);
}

TEST_F(TriggerTest, StaySentEveryStepWhileResting)
{
    player->setVelocity(Vec3(0));
    player->transform().setPosition(Vec3(0.2f, 0, 0));
    steps(10);
    EXPECT_EQ(count("zone.enter:Player"), 1);
    EXPECT_EQ(count("zone.stay:Player"), 9);
    EXPECT_EQ(count("zone.exit:Player"), 0);
}

// Leaving the world by any of these ends the overlap without an exit on either side.
enum class Leave { DeactivatePlayer, DestroyPlayer, DisablePlayerCollider, DeactivateZone };

class TriggerLeaveTest : public TriggerTest, public ::testing::WithParamInterface<Leave> {};

TEST_P(TriggerLeaveTest, NoExitWhenAnObjectLeavesTheWorld)
{
    player->setVelocity(Vec3(0));
    player->transform().setPosition(Vec3(0, 0, 0));
    steps(3);
    ASSERT_EQ(count("zone.enter:Player"), 1);
    GameObject& zone = zoneLog->gameObject();
    switch (GetParam()) {
    case Leave::DeactivatePlayer:
        player->gameObject().setActive(false);
        break;
    case Leave::DestroyPlayer:
        destroy(player->gameObject());
        break;
    case Leave::DisablePlayerCollider:
        player->getComponent<SphereCollider>()->setEnabled(false);
        break;
    case Leave::DeactivateZone:
        zone.setActive(false);
        break;
    }
    log.clear();
    steps(5);
    EXPECT_EQ(count("zone.exit:Player"), 0);
    EXPECT_EQ(count("player.exit:Range"), 0);
    EXPECT_EQ(count("zone.stay:Player"), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerLeaveTest,
                         ::testing::Values(Leave::DeactivatePlayer, Leave::DestroyPlayer,
                                           Leave::DisablePlayerCollider, Leave::DeactivateZone));

TEST_F(TriggerTest, ReactivatedObjectEntersAgain)
{
    player->setVelocity(Vec3(0));
    player->transform().setPosition(Vec3(0));
    steps(2);
    player->gameObject().setActive(false);
    steps(2);
    player->gameObject().setActive(true);
    steps(2);
    EXPECT_EQ(count("zone.enter:Player"), 2);
    EXPECT_EQ(count("zone.exit:Player"), 0);
}

TEST_F(TriggerTest, DeactivatedAndBackWithinOneFrameSendsNoExit)
{
    // A pooled or respawned object leaves and returns between two steps: leaving still ends
    // its overlaps silently, and returning inside the zone enters it again.
    const struct {
        Vec3 back;
        int enters;
    } cases[] = {{Vec3(10, 0, 0), 0}, {Vec3(0.2f, 0, 0), 1}};
    for (const auto& c : cases) {
        player->setVelocity(Vec3(0));
        player->transform().setPosition(Vec3(0));
        steps(3);
        log.clear();
        player->gameObject().setActive(false);
        player->transform().setPosition(c.back);
        player->gameObject().setActive(true);
        steps(3);
        EXPECT_EQ(count("zone.exit:Player") + count("player.exit:Range"), 0) << c.back.x;
        EXPECT_EQ(count("zone.enter:Player"), c.enters) << c.back.x;
        EXPECT_EQ(count("player.enter:Range"), c.enters) << c.back.x;
        player->gameObject().setActive(false);
        steps(1);
        player->gameObject().setActive(true);
    }
}

TEST_F(TriggerTest, TriggersWithoutARigidbodyIgnoreStaticColliders)
{
    GameObject& wall = box("Wall", Vec3(0.5f, 0, 0));
    wall.setTag("Wall");
    player->gameObject().setActive(false);
    steps(3);
    EXPECT_EQ(count("zone.enter:Wall"), 0);
}

TEST_F(TriggerTest, TriggerRidingABodyFollowsItAndReportsToTheBodysObject)
{
    // A range volume on a child of a moving tank reaches the tank's own components.
    zoneLog->gameObject().setActive(false);
    Rigidbody& tank = ball("Tank", Vec3(-6, 0, 0), 0.5f);
    tank.gameObject().setTag("Tank");
    tank.gameObject().addComponent<EventLog>("tank", log);
    GameObject& range = tank.gameObject().addChild("Range");
    range.setTag("TankRange");
    range.addComponent<SphereCollider>(1.5f).setTrigger(true);
    GameObject& target = box("Target", Vec3(0));
    target.setTag("Enemy");
    target.addComponent<EventLog>("target", log);
    player->gameObject().setActive(false);
    tank.setVelocity(Vec3(10, 0, 0));
    steps(40);
    EXPECT_EQ(count("tank.enter:Enemy"), 1);
    EXPECT_EQ(count("target.enter:TankRange"), 1);
}

TEST_F(TriggerTest, RemovingTheBodyLeavesItsCollidersStatic)
{
    // The tank loses its Rigidbody: its hull and range stay behind as static colliders.
    Rigidbody& tank = ball("Tank", Vec3(0, 0, 5), 0.5f);
    GameObject& range = tank.gameObject().addChild("Range");
    auto& rangeSphere = range.addComponent<SphereCollider>(1.5f);
    rangeSphere.setTrigger(true);
    steps(2);
    destroy(tank);
    steps(2);
    EXPECT_TRUE(rangeSphere.inWorld());
    const auto statics = world().staticColliders();
    EXPECT_EQ(statics.size(), 1u);
    EXPECT_EQ(rangeSphere.attachedRigidbody(), nullptr);
}

} // namespace
} // namespace tf::test
