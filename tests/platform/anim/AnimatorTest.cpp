/*
 * Exercises the Animator as a state machine that plays clips over a small object tree and writes
 * their keys to transforms, tints and active flags. The fixture binds a still "idle" loop and a 1
 * s "tank destroy" clip to a root with two children. Tests usually run one frame first, then play
 * a state, advance time and read the pose back from the objects.
 */
#include <memory>

#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/core/EngineLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

#include "AnimTestSupport.h"

namespace tf::test {
namespace {

// The clip covers five kinds of key on three targets, with end values that differ from the
// starting ones, so a track that was not applied shows up in the pose checks.
std::shared_ptr<AnimationClip> liftClip()
{
    auto clip = std::make_shared<AnimationClip>("lift");
    clip->position("", 0, Vec3(0)).position("", 1, Vec3(0, 4, 0));
    clip->rotation("Turret", 0, Vec3(0)).rotation("Turret", 1, Vec3(0, 90, 0));
    clip->scale("Turret", 0, Vec3(1)).scale("Turret", 1, Vec3(2));
    clip->alpha("Turret", 0, 1).alpha("Turret", 1, 0.25f);
    clip->active("Flag", 0, true).active("Flag", 0.5f, false);
    return clip;
}

class AnimatorTest : public EngineFixture {
protected:
    AnimatorTest()
        : root(createObject("Tank")), turret(root.addChild("Turret")), flag(root.addChild("Flag"))
    {
        graphic = &turret.addComponent<TestGraphic>();
        animator = &root.addComponent<Animator>();
        auto idle = std::make_shared<AnimationClip>("idle", WrapMode::Loop);
        idle->position("", 0, Vec3(0)).position("", 2, Vec3(0));
        // The state added first serves as the default: the tests expect to be in "idle" before any
        // play() and again after rebind().
        animator->addState("idle", idle);
        animator->addState("tank destroy", liftClip());
    }

    // Declared before turret and flag because members are initialised in declaration order, and
    // both children are created from root.
    GameObject& root;
    GameObject& turret;
    GameObject& flag;
    TestGraphic* graphic;
    Animator* animator;
};

TEST_F(AnimatorTest, StatePlaysToItsEndPoseAndHoldsIt)
{
    frames(1);
    ASSERT_TRUE(animator->play("tank destroy"));
    run(1.5f);
    // The 1 s clip has been over for half a second, yet the state is still current: without a next
    // state it keeps its last pose.
    EXPECT_TRUE(animator->isInState("tank destroy"));
    EXPECT_GE(animator->normalizedTime(), 1.0f);
    EXPECT_NEAR(root.transform().localPosition().y, 4.0f, 1e-4f);
    EXPECT_NEAR(turret.transform().localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_NEAR(turret.transform().localScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(graphic->color.a, 0.25f, 1e-4f);
    EXPECT_FALSE(flag.activeSelf());
}

TEST_F(AnimatorTest, PlayFromNormalisedTimeStartsPartWay)
{
    frames(1);
    animator->play("tank destroy", 0, 0.5f);
    frames(1, 0.02f);
    // Play starts at 0.5 of the 1 s clip and one 0.02 s frame follows, so the lift stands at 0.52
    // of 4, which is 2.08.
    EXPECT_NEAR(root.transform().localPosition().y, 4.0f * 0.52f, 1e-3f);
}

TEST_F(AnimatorTest, RebindRestoresTheBoundPoseAndDefaultState)
{
    frames(1);
    animator->play("tank destroy");
    run(2);
    animator->rebind();
    EXPECT_TRUE(animator->isInState("idle"));
    EXPECT_NEAR(root.transform().localPosition().y, 0.0f, 1e-5f);
    EXPECT_NEAR(turret.transform().localScale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(graphic->color.a, 1.0f, 1e-5f);
    EXPECT_TRUE(flag.activeSelf());
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsItsPose)
{
    frames(1);
    animator->play("tank destroy");
    run(0.5f);
    const float y = root.transform().localPosition().y;
    animator->setEnabled(false);
    run(1);
    EXPECT_FLOAT_EQ(root.transform().localPosition().y, y);
    animator->setEnabled(true);
    // One second covers the full clip, so the lift reaches 4 from wherever play picks up.
    run(1);
    EXPECT_NEAR(root.transform().localPosition().y, 4.0f, 1e-4f);
}

TEST_F(AnimatorTest, LaterLayerWritesOverEarlierOne)
{
    auto high = std::make_shared<AnimationClip>("high");
    high->position("", 0, Vec3(0, 9, 0)).position("", 1, Vec3(0, 9, 0));
    // Both layers write the root's position. Half way through, layer 0 alone would give y = 2, so
    // reading 9 shows that layer 1 is written last.
    animator->addState("hover", high, 1);
    frames(1);
    animator->play("tank destroy");
    animator->play("hover", 1);
    run(0.5f);
    EXPECT_NEAR(root.transform().localPosition().y, 9.0f, 1e-5f);
}

TEST_F(AnimatorTest, EndedStateMovesOnToItsNextState)
{
    auto blink = std::make_shared<AnimationClip>("blink");
    blink->position("", 0, Vec3(1, 0, 0)).position("", 0.2f, Vec3(1, 0, 0));
    // The last field names the state to enter at the end; the blink lasts 0.2 s, well within the
    // 0.5 s run.
    animator->addState({"blink", blink, 1, "idle"});
    frames(1);
    animator->play("blink");
    run(0.5f);
    EXPECT_TRUE(animator->isInState("idle"));
}

TEST_F(AnimatorTest, UnknownStateIsRefusedWithOneLogLine)
{
    EXPECT_FALSE(animator->play("no such state"));
    // The state exists, but not on layer 3, so this is refused as well. Two refusals leave two log
    // lines, and the current state is untouched.
    EXPECT_FALSE(animator->play("idle", 3));
    EXPECT_EQ(EngineLog::lines().size(), 2u);
    EXPECT_TRUE(animator->isInState("idle"));
}

TEST_F(AnimatorTest, PausedClockStopsAnAnimatorUnlessItIgnoresTimeScale)
{
    frames(1);
    animator->play("tank destroy");
    Time::setTimeScale(0);
    frames(10);
    EXPECT_NEAR(root.transform().localPosition().y, 0.0f, 1e-5f);
    animator->ignoreTimeScale = true;
    frames(50);
    EXPECT_NEAR(root.transform().localPosition().y, 4.0f, 1e-4f);
}

} // namespace
} // namespace tf::test
