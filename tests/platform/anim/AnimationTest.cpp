/*
 * Drives an Animation component through engine frames and reads the result back from the object it
 * animates. The fixture gives one object a scale clip that plays once and a spin that loops. The
 * tests start a clip by name or by default, advance the clock, and compare the transform, tint or
 * active flag with the values interpolated between the keys.
 */
#include <memory>

#include <gtest/gtest.h>

#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

#include "AnimTestSupport.h"

namespace tf::test {
namespace {

class AnimationTest : public EngineFixture {
protected:
    AnimationTest() : skull(createObject("Skull"))
    {
        animation = &skull.addComponent<Animation>();
        auto pop = std::make_shared<AnimationClip>("skullAnim");
        // The empty path addresses the object holding the component, where a name such as "Hint"
        // addresses a child. The peak of 1.5 differs from both end values, so a mid-clip reading
        // cannot be mistaken for the first or last pose.
        pop->scale("", 0, Vec3(0)).scale("", 0.5f, Vec3(1.5f)).scale("", 1, Vec3(1));
        animation->addClip(pop);
        auto spin = std::make_shared<AnimationClip>("spin", WrapMode::Loop);
        spin->rotation("", 0, Vec3(0)).rotation("", 1, Vec3(0, 180, 0));
        animation->addClip(spin);
    }

    GameObject& skull;
    Animation* animation;
};

TEST_F(AnimationTest, OnceClipPlaysThenStopsOnItsLastPose)
{
    ASSERT_TRUE(animation->play("skullAnim"));
    EXPECT_TRUE(animation->isPlaying("skullAnim"));
    EXPECT_FLOAT_EQ(skull.transform().localScale().x, 0.0f); // first frame written at once
    run(0.5f);
    EXPECT_NEAR(skull.transform().localScale().x, 1.5f, 1e-3f);
    EXPECT_TRUE(animation->isPlaying());
    run(0.6f);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_FLOAT_EQ(skull.transform().localScale().x, 1.0f);
}

TEST_F(AnimationTest, LoopClipKeepsPlayingAndWraps)
{
    animation->play("spin");
    // 25 frames of 0.05 s make 1.25 s; the 1 s loop wraps to 0.25 s, a quarter of the 180 degree
    // turn, hence 45.
    frames(25, 0.05f);
    EXPECT_TRUE(animation->isPlaying("spin"));
    EXPECT_FALSE(animation->isPlaying("skullAnim"));
    EXPECT_NEAR(skull.transform().localEulerAngles().y, 45.0f, 0.05f);
}

TEST_F(AnimationTest, PlayingAgainRestartsFromTheBeginning)
{
    animation->play("skullAnim");
    run(0.8f);
    animation->play("skullAnim");
    EXPECT_FLOAT_EQ(animation->time(), 0.0f);
    EXPECT_FLOAT_EQ(skull.transform().localScale().x, 0.0f);
}

TEST_F(AnimationTest, DefaultClipIsTheFirstAddedAndUnknownNamesAreRefused)
{
    EXPECT_EQ(animation->defaultClip, "skullAnim");
    // A refused name starts nothing, not even the default clip; only play() without a name falls
    // back to that.
    EXPECT_FALSE(animation->play("joystickLeftAnim"));
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_TRUE(animation->play());
    EXPECT_TRUE(animation->isPlaying("skullAnim"));
}

TEST_F(AnimationTest, ColourAndActivationKeysReachTheirTargets)
{
    GameObject& hint = skull.addChild("Hint");
    auto& g = hint.addComponent<TestGraphic>(Color{1, 0, 0, 1});
    auto flash = std::make_shared<AnimationClip>("flash");
    flash->color("Hint", 0, Color{1, 0, 0, 1}).color("Hint", 1, Color{0, 0, 1, 0.5f});
    flash->active("Hint", 0, true).active("Hint", 1, false);
    animation->addClip(flash);
    animation->play("flash");
    // Half way, alpha is midway between 1 and 0.5, hence 0.75.
    run(0.5f);
    EXPECT_NEAR(g.color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(g.color.b, 0.5f, 1e-3f);
    EXPECT_NEAR(g.color.a, 0.75f, 1e-3f);
    EXPECT_TRUE(hint.activeSelf());
    run(0.6f);
    EXPECT_FALSE(hint.activeSelf());
}

} // namespace
} // namespace tf::test
