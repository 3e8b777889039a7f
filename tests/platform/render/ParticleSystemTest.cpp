/*
 * Drives particle systems through simulated time and checks how many particles live, how they move
 * and look, and when a system counts as playing. The fixture marks frames as drawn and sets up a
 * wide camera, because unseen systems only add up the time they missed. Most tests build
 * predictable settings with steady(), place a system with make(), advance the clock and compare
 * counts with rate times time. The later ones hide systems or leave frames undrawn and check the
 * catching up, and the last checks the curve functions alone.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "support/EngineFixture.h"

namespace tf {
namespace {

// Particles are simulated only where drawn frames may show them: these tests draw (say so to
// the render world) through a wide view of everything near the origin.
class ParticleSystemTest : public test::EngineFixture {
protected:
    // Without the mark and a camera that sees the origin, the systems would gather pending time
    // and hold no particles.
    ParticleSystemTest()
    {
        RenderWorld::current().markDrawn();
        eye = &wideEye();
    }

    // The camera stands back on -Z and sees the origin unturned; a yaw of 180 degrees turns it
    // away. The large orthographic size keeps everything the tests emit in view.
    static Camera& wideEye()
    {
        GameObject& o = createObject("eye");
        o.transform().setPosition(Vec3(0, 0, -200));
        Camera& c = o.addComponent<Camera>();
        c.orthographic = true;
        c.orthographicSize = 500;
        return c;
    }

    // The reset comes first so that the old engine is gone before the new one is constructed; a
    // plain assignment would have both alive for a moment. The mark for drawn frames does not
    // carry over, so a test that needs simulation must call markDrawn again and make a new camera.
    void freshEngine()
    {
        engine.reset();
        engine = std::make_unique<Engine>();
    }

    Camera* eye = nullptr;

    // The object is moved before the component is added, so the system already stands in its place
    // when it is constructed.
    ParticleSystem& make(const ParticleSettings& s, Vec3 at = Vec3(0))
    {
        GameObject& o = createObject("fx");
        o.transform().setPosition(at);
        return o.addComponent<ParticleSystem>(s);
    }
    // Equal minimum and maximum take the chance out of lifetime and speed, and zero speed adds no
    // motion of its own. The count then follows from rate and life alone.
    static ParticleSettings steady(float rate, float life)
    {
        ParticleSettings s;
        s.emissionRate = rate;
        s.lifetimeMin = s.lifetimeMax = life;
        s.speedMin = s.speedMax = 0;
        return s;
    }
};

TEST_F(ParticleSystemTest, EmissionRateFillsUpToRateTimesLifetime)
{
    ParticleSystem& p = make(steady(50, 1));
    // Half a second at 50 a second gives 25; the margin of 2 allows for births and deaths falling
    // on frame steps.
    run(0.5f);
    EXPECT_NEAR(static_cast<float>(p.particleCount()), 25, 2);
    run(2);
    // Old particles die as new ones come: steady state is rate x lifetime.
    EXPECT_NEAR(static_cast<float>(p.particleCount()), 50, 2);
    EXPECT_TRUE(p.isPlaying());
}

TEST_F(ParticleSystemTest, StopLetsParticlesFinishThenEndsPlaying)
{
    ParticleSystem& p = make(steady(50, 1));
    run(1);
    p.stop();
    EXPECT_TRUE(p.isPlaying()) << "live particles keep the system playing";
    EXPECT_FALSE(p.isEmitting());
    // Slightly longer than the one second life, so even a particle born just before the stop has
    // died.
    run(1.1f);
    EXPECT_EQ(p.particleCount(), 0u);
    EXPECT_FALSE(p.isPlaying());
    // A system that has run out can be started again and emits anew.
    p.play();
    run(0.2f);
    EXPECT_GT(p.particleCount(), 0u);
}

TEST_F(ParticleSystemTest, StopWithClearRemovesEverythingAtOnce)
{
    ParticleSystem& p = make(steady(50, 1));
    run(0.5f);
    // With true the live particles go too, so nothing is left to keep the system playing.
    p.stop(true);
    EXPECT_EQ(p.particleCount(), 0u);
    EXPECT_FALSE(p.isPlaying());
}

TEST_F(ParticleSystemTest, NonLoopingBurstFiresOnceAndEnds)
{
    ParticleSystem& p = make(ParticlePresets::explosion());
    // A single short frame is enough for the whole burst of 40; the three seconds after it outlast
    // every particle.
    frames(1, 0.02f);
    EXPECT_EQ(p.particleCount(), 40u);
    run(3);
    EXPECT_EQ(p.particleCount(), 0u);
    EXPECT_FALSE(p.isPlaying());
}

TEST_F(ParticleSystemTest, LoopingBurstsRepeatEachCycle)
{
    // No steady emission and a life of 10 seconds, so in three seconds nothing dies and the count
    // is the sum of the bursts: 3 + 2 = 5 after one cycle, 15 after three. The cap of 1000 stays
    // out of the way.
    ParticleSettings s = steady(0, 10);
    s.duration = 1;
    s.bursts = {{0.25f, 3}, {0.75f, 2}};
    s.maxParticles = 1000;
    ParticleSystem& p = make(s);
    run(1.0f);
    EXPECT_EQ(p.particleCount(), 5u);
    run(2.0f);
    EXPECT_EQ(p.particleCount(), 15u);
}

TEST_F(ParticleSystemTest, GravityPullsAndLifetimeEnds)
{
    // One particle born at time zero with two seconds to live, so it is still there to be measured
    // after one.
    ParticleSettings s = steady(0, 2);
    s.gravity = Vec3(0, -10, 0);
    s.looping = false;
    s.bursts = {{0, 1}};
    ParticleSystem& p = make(s, Vec3(0, 50, 0));
    run(1.0f);
    ASSERT_EQ(p.particleCount(), 1u);
    // Half of g t^2, within the step error of the integration.
    EXPECT_NEAR(p.particles()[0].position.y, 50 - 5, 0.3f);
    EXPECT_NEAR(p.particles()[0].velocity.y, -10, 0.3f);
}

TEST_F(ParticleSystemTest, SizeAndColourFollowTheirCurvesOverLife)
{
    ParticleSettings s = steady(0, 1);
    s.looping = false;
    s.bursts = {{0, 1}};
    s.sizeMin = s.sizeMax = 2;
    s.sizeOverLife = {{0, 0.5f}, {1, 1.5f}};
    s.colorOverLife = {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 0}}};
    ParticleSystem& p = make(s);
    frames(1, 0.02f);
    run(0.5f);
    ASSERT_EQ(p.particleCount(), 1u);
    const Particle& q = p.particles()[0];
    // The fraction of life is read from the particle itself, so the check does not depend on the
    // exact frame in which it was born.
    const float t = q.age / q.lifetime;
    // The size curve multiplies the base size of 2 and runs from 0.5 to 1.5, which is 0.5 + t.
    // Halfway through life the size is 2 and red and alpha are both 0.5.
    EXPECT_NEAR(q.currentSize, 2 * (0.5f + t), 1e-3f);
    EXPECT_NEAR(q.color.r, 1 - t, 1e-3f);
    EXPECT_NEAR(q.color.a, 1 - t, 1e-3f);
}

TEST_F(ParticleSystemTest, RunsOnGameTimeSoPauseFreezesIt)
{
    ParticleSystem& p = make(steady(50, 1));
    run(0.5f);
    const std::size_t count = p.particleCount();
    const float age = p.particles().front().age;
    Time::setTimeScale(0);
    // Frames go on while game time stands still: 0.6 seconds of them must bring neither births nor
    // ageing.
    frames(30, 0.02f);
    EXPECT_EQ(p.particleCount(), count);
    EXPECT_FLOAT_EQ(p.particles().front().age, age);
    Time::setTimeScale(1);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission)
{
    // Uncapped, one second would give about 1000 particles. None dies within it, as life is 5
    // seconds, so the count stays exactly at the cap.
    ParticleSettings s = steady(1000, 5);
    s.maxParticles = 30;
    ParticleSystem& p = make(s);
    run(1);
    EXPECT_EQ(p.particleCount(), 30u);
}

TEST_F(ParticleSystemTest, SnowfallStartsInsideItsAreaAndFallsDown)
{
    ParticleSystem& p = make(ParticlePresets::snowfall(20, 10), Vec3(100, 30, 0));
    run(0.5f);
    ASSERT_GT(p.particleCount(), 0u);
    for (const Particle& q : p.particles()) {
        EXPECT_LT(q.velocity.y, 0);
        // The area of 20 by 10 reaches 10 to each side in x and 5 in z around the emitter; the
        // extra half unit leaves room for drift.
        EXPECT_NEAR(q.position.x, 100, 10.5f);
        EXPECT_NEAR(q.position.z, 0, 5.5f);
        EXPECT_LT(q.position.y, 31);
    }
}

// Cases of a steady emitter (50 a second, a second's life, at the origin) that nobody sees for
// a while and then is seen: it looks as if it had run all along.
TEST_F(ParticleSystemTest, TimeNobodySeesIsLeftOutAndMadeUpWhenSeen)
{
    struct Case {
        const char* name;
        void (*hide)(Camera& eye);
        void (*show)(Camera& eye);
    };
    // Each row hides the system in a different way and then undoes it. The mask ~1u clears only
    // the lowest layer bit, and ~0u draws every layer again.
    const Case cases[] = {
        {"camera turned away", [](Camera& e) { e.transform().setEulerAngles(Vec3(0, 180, 0)); },
         [](Camera& e) { e.transform().setEulerAngles(Vec3(0)); }},
        {"camera disabled", [](Camera& e) { e.setEnabled(false); },
         [](Camera& e) { e.setEnabled(true); }},
        {"layer not drawn", [](Camera& e) { e.cullingMask = ~1u; },
         [](Camera& e) { e.cullingMask = ~0u; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own engine, so particles, cameras and pending time of the case before
        // cannot leak in.
        freshEngine();
        RenderWorld::current().markDrawn();
        Camera& seer = wideEye();
        ParticleSystem& p = make(steady(50, 1));
        run(0.5f);
        ASSERT_GT(p.particleCount(), 0u);
        c.hide(seer);
        const std::size_t before = p.particleCount();
        // Five unseen seconds leave the particles untouched and are only added up in
        // pendingSeconds.
        run(5);
        EXPECT_EQ(p.particleCount(), before) << "not simulated while unseen";
        EXPECT_NEAR(p.pendingSeconds(), 5, 0.05);
        c.show(seer);
        // One visible frame must make up the whole gap. The result is the steady state of 50
        // particles, all younger than their one second life, and not the 250 births of five
        // seconds piled up.
        frames(1, 0.02f);
        EXPECT_EQ(p.pendingSeconds(), 0);
        EXPECT_NEAR(static_cast<float>(p.particleCount()), 50, 3);
        for (const Particle& q : p.particles()) {
            EXPECT_LT(q.age, 1.0f);
        }
    }
}

// Headless nothing is drawn: no particle is simulated, and a burst that ended unseen is gone
// once frames are drawn.
TEST_F(ParticleSystemTest, NothingIsSimulatedUntilFramesAreDrawn)
{
    // The new engine drops the constructor's drawn mark, and it is deliberately not set again
    // until after the run.
    freshEngine();
    wideEye();
    ParticleSystem& steadyOne = make(steady(50, 1));
    ParticleSystem& blast = make(ParticlePresets::explosion());
    run(3);
    EXPECT_EQ(steadyOne.particleCount(), 0u);
    EXPECT_EQ(blast.particleCount(), 0u);
    RenderWorld::current().markDrawn();
    // Both systems catch up on three seconds in this frame: the steady one shows its usual 50,
    // while the blast has already burnt out and must not fire late.
    frames(1, 0.02f);
    EXPECT_NEAR(static_cast<float>(steadyOne.particleCount()), 50, 3);
    EXPECT_EQ(blast.particleCount(), 0u);
    EXPECT_FALSE(blast.isPlaying());
}

TEST(ParticleCurves, EvaluateBetweenAndBeyondKeys)
{
    // Between keys the value is linear: 0.25 lies midway between 1 and 3, giving 2, and 0.75
    // midway between 3 and 2, giving 2.5. Outside the keys the end values hold, and an empty curve
    // gives 1, which leaves a multiplied size unchanged.
    const std::vector<FloatKey> keys{{0, 1}, {0.5f, 3}, {1, 2}};
    EXPECT_FLOAT_EQ(evaluateCurve(keys, -1), 1);
    EXPECT_FLOAT_EQ(evaluateCurve(keys, 0.25f), 2);
    EXPECT_FLOAT_EQ(evaluateCurve(keys, 0.75f), 2.5f);
    EXPECT_FLOAT_EQ(evaluateCurve(keys, 2), 2);
    EXPECT_FLOAT_EQ(evaluateCurve({}, 0.5f), 1);
    const std::vector<ColorKey> gradient{{0, {0, 0, 0, 0}}, {1, {1, 1, 1, 1}}};
    const Color c = evaluateGradient(gradient, 0.25f);
    EXPECT_FLOAT_EQ(c.g, 0.25f);
}

} // namespace
} // namespace tf
