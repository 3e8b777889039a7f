#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/kits/AimReticle.h"
#include "platform/kits/FloatingLabel.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/EngineFixture.h"

namespace tf {
namespace {

const Vec3 kGravity{0, -9.81f, 0};

class AimReticleTest : public test::EngineFixture {
protected:
    GameObject& box(const char* name, const Vec3& at, const Vec3& size)
    {
        GameObject& o = createObject(name);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>(size);
        return o;
    }

    AimReticle::Impact shoot(const Vec3& from, const Vec3& velocity,
                             const GameObject* ignore = nullptr)
    {
        frames(1); // colliders join the world on the first step
        return AimReticle::trace(*Engine::current().findSystem<PhysicsWorld>(), from, velocity,
                                 kGravity, ignore, 3, 0.05f);
    }
};

// The ring goes where the shell's arc ends, not where the barrel's straight line would.
TEST_F(AimReticleTest, TheArcEndsWhereTheShellDrops)
{
    box("Ground", {0, -0.5f, 50}, {40, 1, 160});
    // Level from 2 units up at 100 units a second: down after sqrt(2 * 2 / g) s, 63.9 ahead.
    const AimReticle::Impact onGround = shoot({0, 2, 0}, {0, 0, 100});
    ASSERT_NE(onGround.collider, nullptr);
    EXPECT_NEAR(onGround.point.z, 63.9f, 1.5f);
    EXPECT_NEAR(onGround.point.y, 0, 0.05f);

    GameObject& wall = box("Wall", {0, 5, 40}, {20, 10, 1});
    // The wall meets it first, a little below the barrel's line (0.8 units lower at 0.4 s).
    const AimReticle::Impact onWall = shoot({0, 2, 0}, {0, 0, 100});
    ASSERT_NE(onWall.collider, nullptr);
    EXPECT_EQ(&onWall.collider->gameObject(), &wall);
    EXPECT_NEAR(onWall.point.z, 39.5f, 0.05f);
    EXPECT_NEAR(onWall.point.y, 2 - 0.5f * 9.81f * 0.395f * 0.395f, 0.1f);
}

// The gun's own tank, around the muzzle and in front of it, is passed; with nothing to meet
// the point is where the shell has flown to at the end of the trace.
TEST_F(AimReticleTest, TheOwnTankIsPassedAndAnEmptySkyEndsAtTheLastPoint)
{
    GameObject& tank = createObject("Tank");
    GameObject& hull = tank.addChild("Hull");
    hull.addComponent<BoxCollider>(Vec3(4, 3, 6));
    GameObject& shield = tank.addChild("Shield");
    shield.transform().setLocalPosition({0, 0, 5});
    shield.addComponent<BoxCollider>(Vec3(4, 4, 0.5f));
    GameObject& wall = box("Wall", {0, 0, 60}, {20, 20, 1});

    const AimReticle::Impact past = shoot({0, 0, 0}, {0, 0, 100}, &tank);
    ASSERT_NE(past.collider, nullptr);
    EXPECT_EQ(&past.collider->gameObject(), &wall);

    const AimReticle::Impact blocked = shoot({0, 0, 0}, {0, 0, 100});
    ASSERT_NE(blocked.collider, nullptr) << "without the tank ignored its shield is met";
    EXPECT_EQ(&blocked.collider->gameObject(), &shield);

    const AimReticle::Impact sky = shoot({0, 0, 0}, {0, 100, 0}, &tank);
    EXPECT_EQ(sky.collider, nullptr);
    EXPECT_NEAR(sky.point.y, 100 * 3 - 0.5f * 9.81f * 9, 2.0f);
}

// Red over a tank whose health bar still shows; not over its wreck nor over a wall.
TEST_F(AimReticleTest, ATargetIsWhatCarriesALiveHealthBar)
{
    GameObject& enemy = createObject("Enemy");
    GameObject& body = enemy.addChild("Body");
    const BoxCollider& hull = body.addComponent<BoxCollider>(Vec3(3, 2, 5));
    FloatingLabel& bar = FloatingLabel::attach(enemy);
    const BoxCollider& wall = createObject("Wall").addComponent<BoxCollider>(Vec3(1));
    frames(1);
    EXPECT_TRUE(AimReticle::isTarget(hull));
    EXPECT_FALSE(AimReticle::isTarget(wall));
    bar.value = 0;
    EXPECT_FALSE(AimReticle::isTarget(hull));
}

} // namespace
} // namespace tf
