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

// A tank's range sphere that senses bodies only, overlapping at rest a wall, a static zone,
// another tank's range and a passing player ball.
struct BodiesOnlyCase {
    bool bodiesOnly;  // from the start
    bool switchedOn;  // set after three steps of overlapping
    int wallAndZones; // enters heard per side of each non-body pair
    int endsWithExit; // exits then heard from the wall
};

TEST_F(TriggerTest, ATriggerSensingBodiesOnlyNeverPairsWithStaticsOrTriggers)
{
    const BodiesOnlyCase cases[] = {
        {false, false, 1, 0}, // the default: a riding trigger sees the wall and zones
        {true, false, 0, 0},
        {false, true, 1, 1}, // switching it on ends those overlaps
    };
    zoneLog->gameObject().setActive(false);
    player->gameObject().setActive(false);
    // Each case in its own place, 100 units apart, its logs named after it.
    std::vector<SphereCollider*> ranges;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Vec3 at(100.0f * float(i), 0, 10);
        const std::string n = std::to_string(i);
        Rigidbody& passer = ball("Player", at + Vec3(0, 0, 2));
        passer.gameObject().setTag("Player");
        passer.gameObject().addComponent<EventLog>("player" + n, log);
        Rigidbody& tank = ball("Tank", at);
        GameObject& sense = tank.gameObject().addChild("Sense");
        sense.setTag("Sense");
        sense.addComponent<EventLog>("sense" + n, log);
        auto& range = sense.addComponent<SphereCollider>(3.0f);
        range.setTrigger(true);
        range.setSensesBodiesOnly(cases[i].bodiesOnly);
        ranges.push_back(&range);
        GameObject& wall = box("Wall", at + Vec3(2, 0, 0));
        wall.setTag("Wall");
        wall.addComponent<EventLog>("wall" + n, log);
        GameObject& zone = box("Zone", at + Vec3(-2, 0, 0));
        zone.setTag("Zone");
        zone.getComponent<BoxCollider>()->setTrigger(true);
        zone.addComponent<EventLog>("zone" + n, log);
        Rigidbody& other = ball("Other", at + Vec3(0, 0, 10));
        GameObject& otherRange = other.gameObject().addChild("OtherRange");
        otherRange.setTag("OtherRange");
        otherRange.addComponent<SphereCollider>(8.5f).setTrigger(true);
        otherRange.addComponent<EventLog>("other" + n, log);
    }
    steps(3);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        if (cases[i].switchedOn) {
            ranges[i]->setSensesBodiesOnly(true);
        }
    }
    steps(3);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const BodiesOnlyCase& c = cases[i];
        const std::string n = std::to_string(i);
        const std::string heard[] = {"sense.enter:Wall",       "wall.enter:Sense",
                                     "sense.enter:Zone",       "zone.enter:Sense",
                                     "sense.enter:OtherRange", "other.enter:Sense"};
        for (const std::string& e : heard) {
            const std::string entry = e.substr(0, e.find('.')) + n + e.substr(e.find('.'));
            EXPECT_EQ(count(entry), c.wallAndZones) << entry;
        }
        EXPECT_EQ(count("sense" + n + ".exit:Wall"), c.endsWithExit) << n;
        EXPECT_EQ(count("sense" + n + ".stay:Wall"), c.bodiesOnly ? 0 : (c.switchedOn ? 2 : 5))
            << n;
        // The passing body is sensed throughout, the switch included.
        EXPECT_EQ(count("sense" + n + ".enter:Player"), 1) << n;
        EXPECT_EQ(count("player" + n + ".enter:Sense"), 1) << n;
        EXPECT_EQ(count("sense" + n + ".exit:Player"), 0) << n;
        EXPECT_EQ(count("sense" + n + ".stay:Player"), 5) << n;
    }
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
