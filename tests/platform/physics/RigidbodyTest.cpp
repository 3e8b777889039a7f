#include <cmath>

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsFixture.h"

namespace tf::test {
namespace {

using RigidbodyTest = PhysicsFixture;

TEST_F(RigidbodyTest, FallsUnderGravity)
{
    Rigidbody& rb = ball("Ball", Vec3(0, 10, 0), 0.5f, true);
    steps(50); // one second
    // Semi-implicit Euler lands a little below the exact 0.5 g t^2.
    EXPECT_NEAR(rb.transform().position().y, 10 - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(rb.velocity().y, -9.81f, 0.01f);
}

TEST_F(RigidbodyTest, KinematicSwitchHoldsThenReleasesTheBody)
{
    Rigidbody& rb = ball("Ball", Vec3(0, 10, 0), 0.5f, true);
    rb.setKinematic(true);
    steps(25);
    EXPECT_FLOAT_EQ(rb.transform().position().y, 10);
    EXPECT_EQ(rb.velocity(), Vec3(0));

    // A kinematic body follows its transform.
    rb.transform().setPosition(Vec3(3, 8, 0));
    steps(1);
    EXPECT_NEAR(rb.position().x, 3, 1e-5f);
    EXPECT_FLOAT_EQ(rb.transform().position().y, 8);

    rb.setKinematic(false);
    steps(25);
    EXPECT_LT(rb.transform().position().y, 7.0f);
    EXPECT_LT(rb.velocity().y, -4.0f);

    // Back to kinematic stops it where it is, even from inside a physics event.
    rb.setKinematic(true);
    const float y = rb.transform().position().y;
    steps(10);
    EXPECT_FLOAT_EQ(rb.transform().position().y, y);
}

TEST_F(RigidbodyTest, KinematicBodyPushesDynamicOnes)
{
    Rigidbody& pusher = ball("Pusher", Vec3(-2, 0, 0), 0.5f);
    pusher.setKinematic(true);
    Rigidbody& pushed = ball("Pushed", Vec3(0, 0, 0), 0.5f);
    for (int i = 0; i < 30; ++i) {
        pusher.transform().translate(Vec3(0.1f, 0, 0), Space::World);
        steps(1);
    }
    EXPECT_GT(pushed.transform().position().x, 1.5f);
    EXPECT_FLOAT_EQ(pusher.transform().position().x, 1.0f);
}

TEST_F(RigidbodyTest, TransformMovedByCodeTeleportsTheBody)
{
    Rigidbody& rb = ball("Ball", Vec3(0), 0.5f);
    rb.setVelocity(Vec3(1, 0, 0));
    steps(5);
    rb.transform().setPosition(Vec3(50, 0, 0));
    steps(1);
    EXPECT_NEAR(rb.position().x, 50.02f, 1e-4f);
    EXPECT_NEAR(rb.velocity().x, 1, 1e-5f);
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsDocumented)
{
    // Each mode applied once to a 2 kg body, then one step (gravity off).
    struct Case {
        ForceMode mode;
        float expectedVelocity;
    };
    const Case cases[] = {
        {ForceMode::Force, 10 / 2.0f * 0.02f},
        {ForceMode::Acceleration, 10 * 0.02f},
        {ForceMode::Impulse, 10 / 2.0f},
        {ForceMode::VelocityChange, 10},
    };
    float z = 0;
    for (const Case& c : cases) {
        Rigidbody& rb = ball("Ball", Vec3(0, 0, z += 5), 0.5f);
        rb.setMass(2);
        rb.addForce(Vec3(10, 0, 0), c.mode);
        steps(1);
        EXPECT_NEAR(rb.velocity().x, c.expectedVelocity, 1e-4f) << static_cast<int>(c.mode);
    }
}

TEST_F(RigidbodyTest, ExplosionPushesBodiesInsideTheRadiusOnly)
{
    // Balls of radius 0.5 along +x; the blast has radius 5, so the ones whose near side is
    // within 5 units move, farther ones do not, and nearer ones move faster.
    const float distances[] = {2, 3.5f, 5, 6.5f, 8};
    std::vector<Rigidbody*> balls;
    for (float d : distances) {
        balls.push_back(&ball("Ball", Vec3(d, 0, 0), 0.5f));
    }
    for (Rigidbody* rb : balls) {
        rb->addExplosionForce(100, Vec3(0), 5, 0, ForceMode::Impulse);
    }
    steps(1);
    EXPECT_GT(balls[0]->velocity().x, balls[1]->velocity().x);
    EXPECT_GT(balls[1]->velocity().x, balls[2]->velocity().x);
    EXPECT_GT(balls[2]->velocity().x, 0);
    // Linear falloff measured to the near side: 100 * (1 - 1.5 / 5) = 70 for the first.
    EXPECT_NEAR(balls[0]->velocity().x, 70, 0.5f);
    EXPECT_EQ(balls[3]->velocity(), Vec3(0));
    EXPECT_EQ(balls[4]->velocity(), Vec3(0));
}

TEST_F(RigidbodyTest, ExplosionUpwardsModifierLiftsBodies)
{
    Rigidbody& flat = ball("Flat", Vec3(2, 0, 0), 0.5f);
    Rigidbody& lifted = ball("Lifted", Vec3(2, 0, 10), 0.5f);
    flat.addExplosionForce(100, Vec3(0, 0, 0), 5, 0, ForceMode::Impulse);
    lifted.addExplosionForce(100, Vec3(0, 0, 10), 5, 2, ForceMode::Impulse);
    steps(1);
    EXPECT_NEAR(flat.velocity().y, 0, 1e-4f);
    EXPECT_GT(lifted.velocity().y, 10.0f);
    EXPECT_GT(lifted.velocity().x, 0);
}

// A 120 units/s shell fired at a 0.2-unit wall 10 units away.
class ShellTest : public PhysicsFixture,
                  public ::testing::WithParamInterface<CollisionDetection> {};

TEST_P(ShellTest, FastShellAgainstThinWall)
{
    GameObject& wall = box("Wall", Vec3(10, 0, 0), Vec3(0.2f, 4, 4));
    wall.setTag("Wall");
    Rigidbody& shell = ball("Shell", Vec3(0), 0.05f);
    shell.setCollisionDetection(GetParam());
    shell.gameObject().addComponent<EventLog>("shell", log);
    shell.setVelocity(Vec3(120, 0, 0));
    steps(25);
    const float x = shell.transform().position().x;
    if (GetParam() == CollisionDetection::Continuous) {
        EXPECT_LT(x, 10.0f) << "shell passed through the wall";
        EXPECT_EQ(count("shell.collide:Wall"), 1);
    } else {
        // Shows the case is a real test: without sweeping the shell tunnels.
        EXPECT_GT(x, 10.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ShellTest,
                         ::testing::Values(CollisionDetection::Continuous,
                                           CollisionDetection::Discrete));

TEST_F(RigidbodyTest, CollisionEnterReachesBothSidesOnce)
{
    GameObject& ground = box("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    ground.setTag("Ground");
    ground.addComponent<EventLog>("ground", log);
    Rigidbody& crate = ball("Crate", Vec3(0, 2, 0), 0.5f, true);
    crate.gameObject().setTag("Crate");

    struct Capture final : Component {
        void onCollisionEnter(const Collision& c) override
        {
            relative = c.relativeVelocity;
            normal = c.contacts.empty() ? Vec3(0) : c.contacts.front().normal;
            other = c.gameObject;
        }
        Vec3 relative{0};
        Vec3 normal{0};
        GameObject* other = nullptr;
    };
    Capture& capture = crate.gameObject().addComponent<Capture>();
    steps(100);
    EXPECT_EQ(count("ground.collide:Crate"), 1);
    EXPECT_EQ(capture.other, &ground);
    // The ground comes up at the falling crate, and pushes it up.
    EXPECT_GT(capture.relative.y, 4.0f);
    EXPECT_NEAR(capture.normal.y, 1, 1e-3f);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
}

// A shell that, on its first contact, frees and pushes every body within 5 units, the way the
// game's shells explode: queries and kinematic switches inside a contact event.
class Blast final : public Component {
public:
    explicit Blast(bool& fired) : done(fired) {}

    void onCollisionEnter(const Collision&) override
    {
        if (done) {
            return;
        }
        done = true;
        const Vec3 at = transform().position();
        auto& world = Engine::current().system<PhysicsWorld>();
        for (Collider* c : world.overlapSphere(at, 5)) {
            if (Rigidbody* rb = c->attachedRigidbody();
                rb && rb != getComponent<Rigidbody>().get()) {
                rb->setKinematic(false);
                rb->addExplosionForce(300000, at, 5, 0.3f);
            }
        }
        destroy(gameObject());
    }
    bool& done;
};

TEST_F(RigidbodyTest, ExplosionFromAContactEventFreesAndPushesNearbyBodies)
{
    box("Wall", Vec3(10, 0, 0), Vec3(0.2f, 4, 4));
    Rigidbody& near = ball("Near", Vec3(8, 0, 2), 0.5f);
    near.setMass(1000);
    near.setKinematic(true);
    Rigidbody& far = ball("Far", Vec3(8, 0, 9), 0.5f);
    far.setKinematic(true);
    Rigidbody& shell = ball("Shell", Vec3(0), 0.05f);
    shell.setCollisionDetection(CollisionDetection::Continuous);
    bool fired = false;
    shell.gameObject().addComponent<Blast>(fired);
    shell.addForce(Vec3(120, 0, 0), ForceMode::VelocityChange);
    steps(10);
    EXPECT_TRUE(fired);
    EXPECT_FALSE(near.isKinematic());
    // 300000 N over one 0.02 s step on 1000 kg, reduced by distance: a few units per second,
    // away from the blast and lifted.
    EXPECT_GT(near.velocity().z, 1.0f);
    EXPECT_GT(near.velocity().y, 0.0f);
    EXPECT_TRUE(far.isKinematic());
    EXPECT_EQ(far.velocity(), Vec3(0));
}

// A frame may run no fixed step, so a body can outlive a destroyed collider's shape for a
// while before the world rebuilds it; reading the body's extent then must not touch that shape.
class DestroyedPartTest : public PhysicsFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(DestroyedPartTest, BodyWithADestroyedColliderStaysUsableBeforeItsNextStep)
{
    const bool withTurret = GetParam();
    Rigidbody& tank = ball("Tank", Vec3(0), 0.5f);
    BoxCollider* turret = nullptr;
    if (withTurret) {
        GameObject& t = tank.gameObject().addChild("Turret");
        t.transform().setLocalPosition(Vec3(0, 2, 0));
        turret = &t.addComponent<BoxCollider>(Vec3(1));
    }
    steps(1);
    destroy(*tank.getComponent<SphereCollider>());
    steps(1);
    frames(1, Time::fixedDeltaTime() * 0.25f);
    tank.addExplosionForce(10, Vec3(0, 0, -1), 5, 0, ForceMode::Impulse);
    tank.setKinematic(true);
    tank.setMass(3);
    steps(2);
    RaycastHit hit;
    EXPECT_EQ(world().raycast(Vec3(-5, 2, 0), Vec3(1, 0, 0), 10, hit), withTurret);
    EXPECT_EQ(hit.collider, turret);
    EXPECT_FALSE(world().raycast(Vec3(-5, 0, 0), Vec3(1, 0, 0), 10, hit));
}

INSTANTIATE_TEST_SUITE_P(Shapes, DestroyedPartTest, ::testing::Bool());

TEST_F(RigidbodyTest, SameInputsGiveTheSameResults)
{
    const auto scenario = [this] {
        engine.reset();
        engine = std::make_unique<Engine>();
        box("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
        std::vector<Rigidbody*> bodies;
        for (int i = 0; i < 6; ++i) {
            bodies.push_back(&ball("Ball", Vec3(0.3f * i, 1 + 1.1f * i, 0.1f * i), 0.5f, true));
        }
        bodies[0]->addExplosionForce(300, Vec3(0, 0, 0), 6, 1, ForceMode::Impulse);
        steps(150);
        std::vector<Vec3> out;
        for (Rigidbody* rb : bodies) {
            out.push_back(rb->transform().position());
        }
        return out;
    };
    const std::vector<Vec3> first = scenario();
    const std::vector<Vec3> second = scenario();
    EXPECT_EQ(first, second);
}

} // namespace
} // namespace tf::test
