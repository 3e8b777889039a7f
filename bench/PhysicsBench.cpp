/*
 * Times one physics step of a crowded city with moving bodies and trigger volumes. The engine is
 * made first, the city is built into it, and 50 untimed steps let the tanks settle before
 * measuring. Drivers reset their body's velocity on every fixed step, so the tanks keep being
 * pushed during the timed part.
 */
#include <cmath>
#include <memory>

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

// Drives a body in a circle, as an enemy tank would move around the block.
class CircleDriver final : public tf::Component {
public:
    // The phase is a heading in radians; giving each tank its index spreads their directions.
    explicit CircleDriver(float phase) : phase_(phase) {}
    void fixedUpdate() override
    {
        // At 0.01 radians a step, a full turn takes about 628 fixed steps.
        phase_ += 0.01f;
        auto rb = getComponent<tf::Rigidbody>();
        const tf::Vec3 v = rb->velocity();
        // Horizontal speed is 8 at any phase; keeping v.y leaves falling and ground contact to the
        // physics.
        rb->setVelocity(tf::Vec3(8 * std::cos(phase_), v.y, 8 * std::sin(phase_)));
    }

private:
    float phase_;
};

// A city block: ground, 200 buildings on a grid with streets between, 12 driving tanks each
// carrying a range trigger, and 20 trigger zones along the streets.
void buildCity()
{
    tf::GameObject& ground = tf::createObject("Ground");
    ground.transform().setPosition(tf::Vec3(0, -0.5f, 0));
    ground.addComponent<tf::BoxCollider>(tf::Vec3(300, 1, 300));
    for (int i = 0; i < 200; ++i) {
        // Fifteen to a row: building 199 gets gx 4, gz 13, so the last row holds five.
        const int gx = i % 15;
        const int gz = i / 15;
        // Heights cycle through 4, 10, 16, 7 and 13.
        const float height = 4.0f + static_cast<float>((i * 7) % 5) * 3.0f;
        tf::GameObject& b = tf::createObject("Building");
        b.transform().setPosition(tf::Vec3(gx * 14.0f - 100, height / 2, gz * 14.0f - 100));
        b.addComponent<tf::BoxCollider>(tf::Vec3(8, height, 8));
    }
    for (int i = 0; i < 12; ++i) {
        tf::GameObject& tank = tf::createObject("Tank");
        // x = z = -93 lies midway between building centres at -100 and -86, in a gap 6 wide. The
        // box is 1 high, so it starts 0.1 above the ground.
        tank.transform().setPosition(tf::Vec3(i * 14.0f - 93, 0.6f, -93));
        tank.addComponent<tf::BoxCollider>(tf::Vec3(2, 1, 3));
        auto& rb = tank.addComponent<tf::Rigidbody>();
        rb.setMass(1000);
        rb.setFreezeRotation(true);
        tank.addComponent<CircleDriver>(static_cast<float>(i));
        tf::GameObject& range = tank.addChild("Range");
        range.addComponent<tf::SphereCollider>(6.0f).setTrigger(true);
    }
    for (int i = 0; i < 20; ++i) {
        tf::GameObject& zone = tf::createObject("Zone");
        zone.transform().setPosition(tf::Vec3(i * 14.0f - 93, 1, -86));
        zone.addComponent<tf::BoxCollider>(tf::Vec3(4, 2, 4)).setTrigger(true);
    }
}

void BM_Physics_Step(benchmark::State& state)
{
    auto engine = std::make_unique<tf::Engine>();
    buildCity();
    const float dt = tf::Time::fixedDeltaTime();
    for (int i = 0; i < 50; ++i) {
        engine->step(dt); // settle onto the ground
    }
    for (auto _ : state) {
        engine->step(dt);
    }
    // Fixed text, to be kept in step with buildCity: 12 ranges plus 20 zones make 32 triggers, and
    // the ground is not among the 200.
    state.SetLabel("200 static boxes, 12 bodies, 32 triggers");
}
BENCHMARK(BM_Physics_Step)->Unit(benchmark::kMicrosecond);

} // namespace
