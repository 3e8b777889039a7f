#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "game/enemies/BattleFixture.h"
#include "game/enemies/EnemyShooting.h"
#include "game/enemies/TruckMoving.h"
#include "game/enemies/destroy.h"
#include "game/enemies/dummyareacol.h"
#include "game/enemies/movingstrip.h"
#include "game/enemies/wheelmove.h"
#include "game/frontend/TextEffects.h"
#include "platform/core/Time.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavBuildInput.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace game::test {
namespace {

class PropMovementTest : public BattleFixture {
protected:
    // A truck at `at` on a route through the given waypoints at `speed` units per second.
    TruckMoving& addTruck(const tf::Vec3& at, const std::vector<tf::Vec3>& route, float speed)
    {
        tf::Engine::BuildScope build;
        tf::GameObject& truck = tf::createObject("Truck");
        truck.transform().setPosition(at);
        TruckMoving& drive = truck.addComponent<TruckMoving>();
        drive.truck = truck;
        drive.speed = speed;
        for (const tf::Vec3& p : route) {
            tf::GameObject& point = tf::createObject("Waypoint");
            point.transform().setPosition(p);
            drive.path.emplace_back(point);
        }
        return drive;
    }

    static tf::Vec3 at(const TruckMoving& t) { return t.truck->transform().position(); }
};

// Reaching a waypoint (0.3 or nearer) takes a step of its own in which the truck stands; the
// next step drives towards the next waypoint, and after the last one the first comes again.
TEST_F(PropMovementTest, TruckSwitchesWithinPointThreeWithoutMovingAndWrapsToTheFirst)
{
    const float dt = 1.0f / 30;
    TruckMoving& t = addTruck({0, 0, 0}, {{0, 0, 0.3f}, {10, 0, 0.3f}, {10, 0, 5}}, 6);
    frames(1, dt);
    // 0.3 away counts as there: the truck has not moved and now heads for waypoint 1.
    EXPECT_EQ(t.currentPaht, 1);
    EXPECT_EQ(at(t), tf::Vec3(0, 0, 0));
    frames(1, dt);
    const tf::Vec3 heading = glm::normalize(tf::Vec3(10, 0, 0.3f));
    EXPECT_NEAR(glm::length(at(t)), 6 * dt, 1e-4f);
    EXPECT_GT(glm::dot(glm::normalize(at(t)), heading), 0.9999f);
    EXPECT_GT(glm::dot(t.truck->transform().forward(), heading), 0.9999f);

    std::vector<int> visited{t.currentPaht};
    for (int i = 0; i < 300 && visited.size() < 5; ++i) {
        frames(1, dt);
        if (t.currentPaht != visited.back()) {
            visited.push_back(t.currentPaht);
        }
    }
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 0, 1, 2}));
}

// Once the drive finds canMove cleared it is over: the truck stays where it stopped.
TEST_F(PropMovementTest, TruckStoppedOnceStaysStoppedWhenAllowedAgain)
{
    TruckMoving& t = addTruck({0, 0, 0}, {{0, 0, 40}, {0, 0, 0}}, 5);
    frames(20, 0.02f);
    t.canMove = false;
    frames(2, 0.02f);
    const tf::Vec3 stopped = at(t);
    EXPECT_GT(stopped.z, 1.5f);
    t.canMove = true;
    frames(50, 0.02f);
    EXPECT_EQ(at(t), stopped);
}

class WheelTest : public BattleFixture {
protected:
    static tf::GameObject& addWheel()
    {
        tf::GameObject& wheel = tf::createObject("Wheel");
        wheel.addComponent<wheelmove>();
        return wheel;
    }

    static float turnedDegrees(const tf::GameObject& wheel)
    {
        return glm::degrees(glm::angle(wheel.transform().localRotation()));
    }
};

// The turn is 5 degrees a frame whatever the frame's length: one second turns a wheel 150
// degrees at 30 frames per second and 300 at 60.
TEST_F(WheelTest, TurnsFiveDegreesPerFrameNotPerSecond)
{
    struct Case {
        int fps;
        float degrees;
    };
    for (const Case c : {Case{30, 150}, Case{60, 300}}) {
        tf::GameObject& wheel = addWheel();
        const float dt = 1.0f / float(c.fps);
        frames(1, dt); // start clears the flag
        wheelmove::f = true;
        frames(c.fps, dt);
        EXPECT_NEAR(turnedDegrees(wheel), c.degrees, 0.5f) << c.fps << " fps";
        // The turn is about the wheel's own left-right axis.
        EXPECT_NEAR(std::abs(glm::axis(wheel.transform().localRotation()).x), 1.0f, 1e-4f);
        tf::destroy(wheel);
        frames(1, dt);
    }
}

// Two enemies' track strips, one moving and one standing: the strip updated last in a frame
// decides for every wheel, and the moving strip's tread scrolls.
TEST_F(WheelTest, TheLastStripUpdatedDecidesForAllWheels)
{
    tf::NavBuildInput ground;
    ground.addBox("Ground", {0, -0.5f, 0}, {200, 1, 200});
    ASSERT_TRUE(engine->system<tf::NavWorld>().bake(ground));

    auto addEnemyStrip = [](const char* name, float x) {
        tf::GameObject& enemy = tf::createObject(name);
        enemy.transform().setPosition({x, 0, 0});
        tf::NavAgent& agent = enemy.addComponent<tf::NavAgent>();
        tf::GameObject& track = enemy.addChild("Track");
        track.addComponent<tf::MeshRenderer>(tf::PrimitiveType::Box);
        track.addComponent<movingstrip>().agent = agent;
        return &agent;
    };
    struct Case {
        bool movingFirst;
        bool wheelsTurn;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        tf::NavAgent* moving = nullptr;
        tf::NavAgent* standing = nullptr;
        if (c.movingFirst) {
            moving = addEnemyStrip("Moving", -20);
            standing = addEnemyStrip("Standing", 20);
        } else {
            standing = addEnemyStrip("Standing", 20);
            moving = addEnemyStrip("Moving", -20);
        }
        tf::GameObject& wheel = addWheel();
        frames(1, 0.02f);
        moving->setDestination({-20, 0, 80});
        frames(30, 0.02f);
        ASSERT_GT(glm::length(moving->velocity()), 0.5f);
        EXPECT_EQ(glm::length(standing->velocity()), 0.0f);
        EXPECT_EQ(wheelmove::f, c.wheelsTurn);
        EXPECT_EQ(turnedDegrees(wheel) > 1, c.wheelsTurn);
        const tf::Vec2 scrolled =
            moving->gameObject().getComponentInChildren<tf::MeshRenderer>()->material.textureOffset;
        EXPECT_FLOAT_EQ(scrolled.y, 2 * tf::Time::time());
        tf::destroy(moving->gameObject());
        tf::destroy(standing->gameObject());
        tf::destroy(wheel);
        frames(1, 0.02f);
    }
}

class DecoyZoneTest : public BattleFixture {
protected:
    DecoyZoneTest()
    {
        tf::GameObject& zone = tf::createObject("DecoyZone");
        zone.addComponent<tf::SphereCollider>(6).setTrigger(true);
        zone.addComponent<dummyareacol>();
        collider = zone.getComponent<tf::SphereCollider>().get();
        tank.setTag("Ptank");
        tank.transform().setPosition({0, 1, -30});
        tank.addComponent<tf::BoxCollider>(tf::Vec3(3, 2, 5));
        tank.addComponent<tf::Rigidbody>().setUseGravity(false);
    }

    void driveTo(float z)
    {
        tank.transform().setPosition({0, 1, z});
        frames(2);
    }

    tf::GameObject& tank = tf::createObject("PlayerTank");
    tf::SphereCollider* collider = nullptr;
};

// The zone makes the enemies lose the player once; after a turret sees the player again, a
// second pass through the zone changes nothing.
TEST_F(DecoyZoneTest, ActsOnceThenLetsTheTurretsKeepThePlayer)
{
    EnemyShooting::gotyou = true;
    driveTo(0);
    EXPECT_FALSE(EnemyShooting::gotyou);
    EXPECT_FALSE(collider->enabled());

    EnemyShooting::gotyou = true; // a turret's range sees the tank again
    driveTo(-30);
    driveTo(0);
    driveTo(30);
    EXPECT_TRUE(EnemyShooting::gotyou);
}

// A tank other than the player's does nothing to the zone.
TEST_F(DecoyZoneTest, OnlyThePlayersTankCounts)
{
    tank.setTag("E1");
    EnemyShooting::gotyou = true;
    driveTo(0);
    EXPECT_TRUE(EnemyShooting::gotyou);
    EXPECT_TRUE(collider->enabled());
}

// The popup types its text from the frame after it starts and is gone 4 s after it started.
TEST_F(PropMovementTest, PopupTypesItsTextAndIsGoneAfterFourSeconds)
{
    tf::GameObject& popup = tf::createObject("Popup");
    popup.addComponent<tf::Canvas>();
    tf::GameObject& words = popup.addChild("Words");
    tf::Text& text = words.addComponent<tf::Text>("Health pack");
    words.addComponent<TextEffects>().setEnabled(false);
    popup.addComponent<destroy>();
    const tf::Ref<tf::GameObject> alive(popup);

    frames(1, 0.02f); // destroy starts
    const float started = tf::Time::time();
    EXPECT_EQ(text.text, "Health pack");
    frames(2, 0.02f); // the effect is switched on, then starts typing
    EXPECT_EQ(text.text, "H");
    run(3.9f - (tf::Time::time() - started), 0.02f);
    EXPECT_TRUE(alive);
    EXPECT_EQ(text.text, "Health pack");
    run(0.12f, 0.02f);
    EXPECT_FALSE(alive);
}

} // namespace
} // namespace game::test
