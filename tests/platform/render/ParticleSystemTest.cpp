#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace tf {
namespace {

class ParticleSystemTest : public test::EngineFixture {
protected:
    ParticleSystem& make(const ParticleSettings& s, Vec3 at = Vec3(0))
    {
        GameObject& o = createObject("fx");
        o.transform().setPosition(at);
        return o.addComponent<ParticleSystem>(s);
    }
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
    run(1.1f);
    EXPECT_EQ(p.particleCount(), 0u);
    EXPECT_FALSE(p.isPlaying());
    p.play();
    run(0.2f);
    EXPECT_GT(p.particleCount(), 0u);
}

TEST_F(ParticleSystemTest, StopWithClearRemovesEverythingAtOnce)
{
    ParticleSystem& p = make(steady(50, 1));
    run(0.5f);
    p.stop(true);
    EXPECT_EQ(p.particleCount(), 0u);
    EXPECT_FALSE(p.isPlaying());
}

TEST_F(ParticleSystemTest, NonLoopingBurstFiresOnceAndEnds)
{
    ParticleSystem& p = make(ParticlePresets::explosion());
    frames(1, 0.02f);
    EXPECT_EQ(p.particleCount(), 40u);
    run(3);
    EXPECT_EQ(p.particleCount(), 0u);
    EXPECT_FALSE(p.isPlaying());
}

TEST_F(ParticleSystemTest, LoopingBurstsRepeatEachCycle)
{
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
    const float t = q.age / q.lifetime;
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
    frames(30, 0.02f);
    EXPECT_EQ(p.particleCount(), count);
    EXPECT_FLOAT_EQ(p.particles().front().age, age);
    Time::setTimeScale(1);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission)
{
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
        EXPECT_NEAR(q.position.x, 100, 10.5f);
        EXPECT_NEAR(q.position.z, 0, 5.5f);
        EXPECT_LT(q.position.y, 31);
    }
}

TEST(ParticleCurves, EvaluateBetweenAndBeyondKeys)
{
    const std::vector<FloatKey> keys{{0, 1}, {0.5f, 3}, {1, 2}};
    EXPECT_FLOAT_EQ(evaluateCurve(keys, -1), 1);
    EXPECT_FLOAT_EQ(evaluateCurve(keys, 0.25f), 2);
    EXPECT_FLOAT_EQ(evaluateCurve(keys, 0.75f), 2.5f);
    EXPECT_FLOAT_EQ(evaluateCurve(keys, 2), 2);
    EXPECT_FLOAT_EQ(evaluateCurve({}, 0.5f), 1);
    const Color c = evaluateGradient({{0, {0, 0, 0, 0}}, {1, {1, 1, 1, 1}}}, 0.25f);
    EXPECT_FLOAT_EQ(c.g, 0.25f);
}

} // namespace
} // namespace tf
