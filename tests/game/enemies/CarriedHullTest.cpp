#include <algorithm>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "game/enemies/BattleFixture.h"
#include "game/enemies/CarriedHull.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace game::test {
namespace {

// An enemy's root (moved by code, as its navigation agent moves it) carrying a hull built as
// the battle scene builds it, on a ground slab as thin as the arcade's.
class CarriedHullTest : public BattleFixture {
protected:
    CarriedHullTest()
    {
        tf::Engine::BuildScope build;
        box("Ground", {0, -0.5f, 0}, {80, 1, 80});
        root = &tf::createObject("E1");
        hull = &root->addChild("ERaaltank");
        hull->addComponent<tf::BoxCollider>(tf::Vec3(4, 2.4f, 5.4f)).setCenter({0, 1.2f, 0});
        body = &hull->addComponent<tf::Rigidbody>();
        body->setMass(12000);
        body->setKinematic(true);
        carried = &hull->addComponent<CarriedHull>();
    }

    static void box(const char* name, const tf::Vec3& at, const tf::Vec3& size)
    {
        tf::GameObject& o = tf::createObject(name);
        o.transform().setPosition(at);
        o.addComponent<tf::BoxCollider>(size);
    }

    // What a blast does to the hull: loose, and shoved.
    void blast(const tf::Vec3& shove)
    {
        body->setKinematic(false);
        body->addForce(shove, tf::ForceMode::VelocityChange);
    }

    tf::GameObject* root = nullptr;
    tf::GameObject* hull = nullptr;
    tf::Rigidbody* body = nullptr;
    CarriedHull* carried = nullptr;
};

TEST_F(CarriedHullTest, ALooseHullDraggedByItsRootThroughAWallIsCarriedAgainAboveTheGround)
{
    {
        tf::Engine::BuildScope build;
        box("Wall", {8, 1.5f, 0}, {2, 3, 22});
    }
    frames(2);
    blast({0, 0, 3});
    // The agent drives the root on at 5 units a second, straight through where the wall is
    // (its mesh goes round; a hull slid off its root is dragged wherever the root goes).
    float lowest = hull->transform().position().y;
    for (float t = 0; t < 4; t += 0.02f) {
        root->transform().setPosition(root->transform().position() + tf::Vec3(5 * 0.02f, 0, 0));
        run(0.02f);
        lowest = std::min(lowest, hull->transform().position().y);
    }
    EXPECT_GT(lowest, -0.5f);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_NEAR(glm::length(hull->transform().localPosition()), 0, 1e-4f);
    EXPECT_NEAR(hull->transform().up().y, 1, 1e-4f);
}

TEST_F(CarriedHullTest, TheRootTakesUpTheHullWhereTheShoveLeftIt)
{
    frames(2);
    blast({0, 0, 4});
    run(carried->settleAfter * 0.5f);
    EXPECT_FALSE(body->isKinematic()) << "the shove has its moment under physics";
    const float slid = hull->transform().position().z;
    EXPECT_GT(slid, 0.5f);
    run(carried->settleAfter);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_GE(root->transform().position().z, slid);
    EXPECT_NEAR(glm::length(hull->transform().localPosition()), 0, 1e-4f);
    // Carried again: the root's next move takes the hull with it.
    root->transform().setPosition({10, 0, 0});
    run(0.1f);
    EXPECT_NEAR(glm::distance(hull->transform().position(), tf::Vec3(10, 0, 0)), 0, 1e-3f);
}

} // namespace
} // namespace game::test
