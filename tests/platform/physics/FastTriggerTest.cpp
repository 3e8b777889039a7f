#include <string>

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsFixture.h"

namespace tf::test {
namespace {

// A shell: a body without gravity carrying a 0.4 trigger sphere on a child, flying at 120
// units/s, 2.4 units a step: more than a thin box and the sphere together, so the steps can
// fall on either side of the box.
class FastTriggerTest : public PhysicsFixture {
protected:
    Rigidbody& shell(const Vec3& at, const Vec3& velocity, CollisionDetection mode)
    {
        GameObject& root = createObject("Shell");
        root.transform().setPosition(at);
        Rigidbody& body = root.addComponent<Rigidbody>();
        body.setUseGravity(false);
        body.setCollisionDetection(mode);
        GameObject& hit = root.addChild("Hit");
        hit.addComponent<SphereCollider>(0.4f).setTrigger(true);
        hit.addComponent<EventLog>("hit", log);
        body.setVelocity(velocity);
        return body;
    }

    GameObject& target(const Vec3& at, const Vec3& size, const char* tag)
    {
        GameObject& o = box("Target", at, size);
        o.setTag(tag);
        return o;
    }
};

struct Flight {
    const char* what;
    Vec3 targetAt;
    Vec3 targetSize;
    Vec3 start;
    Vec3 velocity;
};

// Every start over one step's travel, so some put no step inside the target.
TEST_F(FastTriggerTest, ContinuousRiderReportsWhatItFliesThroughBetweenSteps)
{
    const Flight flights[] = {
        {"down into the ground", {0, -0.5f, 0}, {40, 1, 40}, {0, 4, 0}, {0, -120, 0}},
        {"across a thin wall", {0, 1, 0}, {0.3f, 3, 6}, {-4, 1, 0}, {120, 0, 0}},
        {"slanting through a barrier", {0, 1, 0}, {1.2f, 2, 12}, {-4, 1, -3}, {113, 0, 40}},
    };
    for (const Flight& f : flights) {
        for (int phase = 0; phase < 8; ++phase) {
            SCOPED_TRACE(std::string(f.what) + ", phase " + std::to_string(phase));
            log.clear();
            GameObject& wall = target(f.targetAt, f.targetSize, "Target");
            const Vec3 start = f.start - glm::normalize(f.velocity) * (0.3f * phase);
            Rigidbody& body = shell(start, f.velocity, CollisionDetection::Continuous);
            steps(10);
            EXPECT_EQ(count("hit.enter:Target"), 1);
            EXPECT_EQ(count("hit.exit:Target"), 1);
            EXPECT_GT(glm::dot(body.transform().position() - f.targetAt, f.velocity), 0.0f)
                << "it flew on past the target";
            destroy(body.gameObject());
            destroy(wall);
            steps(1);
        }
    }
}

// A step that ends inside the target reports it once, as an enter and then stays.
TEST_F(FastTriggerTest, RiderThatStopsInsideEntersOnceAndStays)
{
    target({0, -0.5f, 0}, {40, 1, 40}, "Target");
    Rigidbody& body = shell({0, 1.5f, 0}, {0, -120, 0}, CollisionDetection::Continuous);
    steps(1);
    body.setVelocity(Vec3(0));
    steps(4);
    EXPECT_EQ(count("hit.enter:Target"), 1);
    EXPECT_EQ(count("hit.exit:Target"), 0);
    EXPECT_GE(count("hit.stay:Target"), 3);
}

// Without continuous detection a trigger is only seen where the steps land.
TEST_F(FastTriggerTest, DiscreteRiderSeesOnlyWhereTheStepsLand)
{
    target({0, 1, 0}, {0.3f, 3, 6}, "Target");
    // The steps land at x = -1.6 and 0.8: neither touches the wall.
    shell({-4, 1, 0}, {120, 0, 0}, CollisionDetection::Discrete);
    steps(5);
    EXPECT_EQ(count("hit.enter:Target"), 0);
}

} // namespace
} // namespace tf::test
