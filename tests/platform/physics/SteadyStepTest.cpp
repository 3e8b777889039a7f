#include <gtest/gtest.h>

#include "platform/core/AllocationCounter.h"
#include "platform/physics/PhysicsFixture.h"

namespace tf::test {
namespace {

// Counts what it hears without keeping anything.
class EventCount final : public Component {
public:
    void onTriggerStay(Collider&) override { ++stays; }
    void onCollisionEnter(const Collision& c) override { contacts += int(c.contacts.size()); }
    int stays = 0;
    int contacts = 0;
};

class SteadyStepTest : public PhysicsFixture {};

// Bodies resting on a floor inside a trigger zone, others rolling into each other: once the
// pairs are known, stepping them allocates nothing.
TEST_F(SteadyStepTest, StepsWithKnownPairsAllocateNothing)
{
    box("Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    GameObject& zone = box("Zone", Vec3(0, 1, 0), Vec3(20, 4, 20));
    zone.getComponent<BoxCollider>()->setTrigger(true);
    EventCount& heard = zone.addComponent<EventCount>();
    for (int i = 0; i < 8; ++i) {
        Rigidbody& rb = ball("Ball", Vec3(float(i) * 1.5f - 6, 0.5f, 0), 0.5f, true);
        rb.gameObject().addComponent<EventCount>();
        rb.setVelocity(Vec3(i % 2 ? -2.0f : 2.0f, 0, 0));
    }
    steps(100);
    ASSERT_GT(heard.stays, 0);
    const std::uint64_t before = AllocationCounter::count();
    steps(50);
    EXPECT_EQ(AllocationCounter::count() - before, 0u);
}

} // namespace
} // namespace tf::test
