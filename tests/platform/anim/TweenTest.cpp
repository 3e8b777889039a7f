/*
 * Checks the Tween component, which animates a panel from a derived starting look to the look it
 * had at rest. Each test adds a linear 1 s tween, steps the engine and compares scale, alpha or
 * position with a value worked out from the rest state. Linear easing keeps those values
 * proportional to elapsed time.
 */
#include <gtest/gtest.h>

#include "platform/anim/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

#include "AnimTestSupport.h"

namespace tf::test {
namespace {

class TweenTest : public EngineFixture {
protected:
    // A rest scale of 2 rather than 1 shows that the tweens work relative to the object's own
    // scale: ScaleIn has to end at 2, and Pulse has to swing around 2.
    TweenTest() : panel(createObject("Panel")) { panel.transform().setLocalScale(Vec3(2)); }

    Tween& add(TweenKind kind)
    {
        Tween& t = panel.addComponent<Tween>(kind, 1.0f);
        t.ease = Ease::Linear;
        return t;
    }

    GameObject& panel;
};

TEST_F(TweenTest, RestartBeginsFromTheFirstFrame)
{
    Tween& t = add(TweenKind::ScaleIn);
    EXPECT_FLOAT_EQ(panel.transform().localScale().x, 2.0f); // nothing before start()
    frames(1, 0);                                            // the engine's shortest frame
    EXPECT_NEAR(panel.transform().localScale().x, 0.0f, 1e-3f);
    // Ten frames of 0.05 s are half of the tween, so the scale is half of 2.
    frames(10, 0.05f);
    EXPECT_NEAR(panel.transform().localScale().x, 1.0f, 1e-3f);
    t.restart();
    // restart() writes the first frame at once, unlike a newly added tween, which leaves the scale
    // alone until the engine steps.
    EXPECT_FLOAT_EQ(panel.transform().localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(t.elapsed(), 0.0f);
    frames(1, 0.05f);
    EXPECT_NEAR(panel.transform().localScale().x, 0.1f, 1e-3f);
    run(1.1f);
    EXPECT_FLOAT_EQ(panel.transform().localScale().x, 2.0f);
    EXPECT_FALSE(t.isPlaying());
}

TEST_F(TweenTest, PauseHoldsAndResumeContinues)
{
    Tween& t = add(TweenKind::ScaleIn);
    run(0.25f);
    t.pause();
    const float held = panel.transform().localScale().x;
    run(0.5f);
    EXPECT_FLOAT_EQ(panel.transform().localScale().x, held);
    t.resume();
    // 0.25 s before the pause plus 0.8 s passes the 1 s end. A tween that began again here would
    // only have reached 1.6.
    run(0.8f);
    EXPECT_FLOAT_EQ(panel.transform().localScale().x, 2.0f);
}

TEST_F(TweenTest, RunsWhileTheGameClockIsStopped)
{
    add(TweenKind::ScaleIn);
    Time::setTimeScale(0);
    // The 1.5 s of real time outlasts the tween although game time stands still.
    frames(30, 0.05f);
    EXPECT_FLOAT_EQ(panel.transform().localScale().x, 2.0f);
}

TEST_F(TweenTest, FadeInRaisesEveryGraphicToItsOwnRestAlpha)
{
    auto& a = panel.addComponent<TestGraphic>(Color{1, 1, 1, 1});
    auto& b = panel.addChild("Title").addComponent<TestGraphic>(Color{1, 1, 1, 0.5f});
    add(TweenKind::FadeIn);
    frames(1, 0); // the engine's shortest frame
    EXPECT_NEAR(a.color.a, 0.0f, 1e-3f);
    EXPECT_NEAR(b.color.a, 0.0f, 1e-3f);
    run(0.5f);
    EXPECT_NEAR(a.color.a, 0.5f, 1e-3f);
    // Each graphic fades towards its own alpha, children included: half of 0.5 is 0.25, while the
    // panel's own graphic is at 0.5.
    EXPECT_NEAR(b.color.a, 0.25f, 1e-3f);
    run(0.6f);
    EXPECT_FLOAT_EQ(a.color.a, 1.0f);
    EXPECT_FLOAT_EQ(b.color.a, 0.5f);
}

TEST_F(TweenTest, SlideMovesA2DRectOrElseTheLocalPosition)
{
    auto& rect = panel.addComponent<TestRect>();
    Tween& t = add(TweenKind::Slide);
    t.slideFrom = Vec2(0, 100);
    t.restart();
    // slideFrom is an offset from the rest position, not an absolute point: 60 + 100 = 160. With a
    // Slidable on the object, that position is moved.
    EXPECT_FLOAT_EQ(rect.position.y, 160.0f);
    run(1.1f);
    EXPECT_FLOAT_EQ(rect.position.y, 60.0f);

    GameObject& plain = createObject("Plain");
    plain.transform().setLocalPosition(Vec3(5, 5, 0));
    Tween& p = plain.addComponent<Tween>(TweenKind::Slide, 1.0f);
    p.slideFrom = Vec2(-10, 0);
    frames(1, 0); // the engine's shortest frame
    // Without a Slidable the transform moves instead: 5 - 10 = -5. The tolerance is wider because
    // even the shortest frame advances the slide a little.
    EXPECT_NEAR(plain.transform().localPosition().x, -5.0f, 1e-2f);
    run(1.1f);
    EXPECT_FLOAT_EQ(plain.transform().localPosition().x, 5.0f);
}

TEST_F(TweenTest, PulseRepeatsAroundTheRestScale)
{
    Tween& t = add(TweenKind::Pulse);
    t.pulseScale = 1.5f;
    run(0.5f);
    // One cycle takes the tween's 1 s: the peak of 2 * 1.5 = 3 comes at 0.5 s, rest at 1 s, and
    // the next peak at 1.5 s.
    EXPECT_NEAR(panel.transform().localScale().x, 3.0f, 1e-3f);
    run(0.5f);
    EXPECT_NEAR(panel.transform().localScale().x, 2.0f, 1e-3f);
    run(0.5f);
    EXPECT_NEAR(panel.transform().localScale().x, 3.0f, 1e-3f);
    EXPECT_TRUE(t.isPlaying());
}

} // namespace
} // namespace tf::test
