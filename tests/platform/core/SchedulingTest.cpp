/*
 * Checks delayed calls and timed sequences against the frames and clocks that drive them. A
 * sequence is a coroutine started on a component: it runs at once to its first wait and is resumed
 * in later frames. The components count the steps they get through, so the tests mostly step time
 * and then read counters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/EngineLog.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace tf::test {
namespace {

using ::testing::ElementsAre;

// Counts delayed calls and steps of timed sequences.
class Ticker : public Component {
public:
    int calls = 0;
    int gameSteps = 0;
    int realSteps = 0;
    int frameSteps = 0;
    void tick() { ++calls; }
    void other() {}
    Sequence gameLoop()
    {
        // The loop has no end of its own; it runs until the sequence is stopped, as by
        // deactivation.
        while (true) {
            co_await seconds(0.5f);
            ++gameSteps;
        }
    }
    Sequence realLoop()
    {
        while (true) {
            co_await realSeconds(0.5f);
            ++realSteps;
        }
    }
    Sequence perFrame()
    {
        while (true) {
            // Counted ahead of the wait, so the first step is taken inside startSequence; the two
            // loops above count after theirs.
            ++frameSteps;
            co_await nextFrame();
        }
    }
    Sequence failing()
    {
        // The wait moves the throw into a later frame, where the engine meets it and not the
        // caller of startSequence.
        co_await nextFrame();
        throw std::runtime_error("sequence failed");
    }
};

using Scheduling = EngineFixture;

TEST_F(Scheduling, DeactivationStopsSequencesButNotDelayedCalls)
{
    GameObject& o = createObject("o");
    auto& t = o.addComponent<Ticker>();
    t.startSequence(t.gameLoop());
    t.invoke(&Ticker::tick, 1.0f);
    o.setActive(false);
    // Left running, the loop would have counted at 0.5 and 1.0 s. The call set for 1.0 s still
    // arrives.
    run(1.2f);
    EXPECT_EQ(t.calls, 1);
    EXPECT_EQ(t.gameSteps, 0);
    EXPECT_FALSE(t.startSequence(t.gameLoop())) << "inactive objects start no sequences";
}

TEST_F(Scheduling, TimeScaleZeroFreezesGameTimeButNotRealTime)
{
    auto& t = createObject("o").addComponent<Ticker>();
    t.startSequence(t.gameLoop());
    t.startSequence(t.realLoop());
    t.invoke(&Ticker::tick, 0.3f);
    Time::setTimeScale(0);
    frames(60, 0.02f); // 1.2 s of real time
    EXPECT_EQ(t.calls, 0);
    EXPECT_EQ(t.gameSteps, 0);
    EXPECT_EQ(t.realSteps, 2);
    Time::setTimeScale(1);
    // Both game waits resume with their full length ahead of them: 0.6 s covers the 0.3 s call and
    // one 0.5 s step, but not a second step.
    run(0.6f);
    EXPECT_EQ(t.calls, 1);
    EXPECT_EQ(t.gameSteps, 1);
}

TEST_F(Scheduling, DelayedCallsAreNamedByMemberAndCancelled)
{
    auto& t = createObject("o").addComponent<Ticker>();
    t.invokeRepeating(&Ticker::tick, 0.1f, 0.2f);
    // Due at 5 s, beyond the 1.55 s stepped here, so it stays pending and shows that cancelling
    // tick leaves other members alone.
    t.invoke(&Ticker::other, 5.0f);
    EXPECT_TRUE(t.isInvoking(&Ticker::tick));
    run(0.55f);
    EXPECT_EQ(t.calls, 3); // 0.1, 0.3, 0.5
    t.cancelInvoke(&Ticker::tick);
    EXPECT_FALSE(t.isInvoking(&Ticker::tick));
    EXPECT_TRUE(t.isInvoking(&Ticker::other));
    // The next tick would have been due at 0.7 s, well inside this second.
    run(1.0f);
    EXPECT_EQ(t.calls, 3);
}

TEST_F(Scheduling, SequencesStopOneOrAllAndEndOnException)
{
    auto& t = createObject("o").addComponent<Ticker>();
    SequenceHandle frame = t.startSequence(t.perFrame());
    EXPECT_EQ(t.frameSteps, 1) << "a sequence runs at once up to its first wait";
    frames(2);
    EXPECT_EQ(t.frameSteps, 3);
    t.stopSequence(frame);
    frames(2);
    EXPECT_EQ(t.frameSteps, 3);

    t.startSequence(t.failing());
    t.startSequence(t.gameLoop());
    frames(2);
    EXPECT_EQ(EngineLog::lines().size(), 1u);
    // Stopped before its first 0.5 s is up, gameLoop never counts, although a full second follows.
    t.stopAllSequences();
    run(1.0f);
    EXPECT_EQ(t.gameSteps, 0);
}

// Starts a sequence on another component from inside its own; that one hides the caller.
class Chain : public Component {
public:
    Chain* helper = nullptr;
    GameObject* hide = nullptr;
    int steps = 0;
    Sequence hideAtOnce()
    {
        // Runs inside the caller's startSequence call, while the caller's own sequence is still
        // executing, so stopping that one has to wait for its next co_await.
        hide->setActive(false);
        co_await nextFrame();
    }
    Sequence caller()
    {
        co_await nextFrame();
        helper->startSequence(helper->hideAtOnce());
        ++steps; // the caller's code goes on to its next wait, then ends
        co_await nextFrame();
        ++steps;
    }
};

TEST_F(Scheduling, ASequenceStoppedFromASequenceItStartedEndsAtItsNextWait)
{
    GameObject& o = createObject("caller");
    auto& caller = o.addComponent<Chain>();
    auto& helper = createObject("helper").addComponent<Chain>();
    helper.hide = &o;
    caller.helper = &helper;
    caller.startSequence(caller.caller());
    // The first frame resumes caller, which gets hidden through helper and still counts once; its
    // second count is never reached. The helper's object stays active, so its sequence finishes by
    // itself and none remain.
    frames(3);
    EXPECT_EQ(caller.steps, 1);
    EXPECT_EQ(engine->scheduler().sequenceCount(), 0u);
}

} // namespace
} // namespace tf::test
