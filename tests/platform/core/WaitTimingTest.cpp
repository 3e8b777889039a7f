/*
 * Checks that waits end on the exact frame at which summed frame time reaches them, for game time,
 * real time and delayed calls alike. A probe stores the frame number at which each wait ended; the
 * test subtracts the frame it began in and compares the result with framesToReach(). Several waits
 * are whole numbers of frames, where a rounding error could shift the end by one.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/StaticReset.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace tf::test {
namespace {

// Notes the frame on which each kind of wait of `wait` seconds ended. The wait is single
// precision, as the game's literals are.
class WaitProbe : public Component {
public:
    float wait = 0;
    // -1 marks a wait that has not ended yet.
    std::int64_t gameEnded = -1;
    std::int64_t realEnded = -1;
    std::int64_t invokeEnded = -1;
    std::string typed;

    void onInvoke() { invokeEnded = Time::frameCount(); }
    Sequence gameWait()
    {
        co_await seconds(wait);
        gameEnded = Time::frameCount();
    }
    Sequence realWait()
    {
        co_await realSeconds(wait);
        realEnded = Time::frameCount();
    }
    // A text typed one character per wait, as the tutorial's messages are.
    Sequence typeText(std::string text)
    {
        // The text is a by-value parameter, so the coroutine holds its own copy across waits,
        // after the caller's temporary is gone.
        for (char c : text) {
            co_await seconds(wait);
            typed += c;
        }
    }
};

// The frame (counted from the one the wait began in) whose summed length first reaches the
// wait, in exact arithmetic.
std::int64_t framesToReach(double wait, int framesPerSecond)
{
    // 0.06 s at 30 frames per second is 1.8 frames, so 2; 1.0 s at 50 is exactly 50. Subtracting
    // 1e-9 keeps a product a hair above a whole number from costing an extra frame.
    return std::int64_t(std::ceil(wait * framesPerSecond - 1e-9));
}

class WaitTiming : public EngineFixture {
protected:
    void fresh()
    {
        // The old engine goes first: assigning directly would build the new one while the old
        // still existed, and the statics are reset when neither is there.
        engine.reset();
        StaticReset::resetAll();
        engine = std::make_unique<Engine>();
    }
};

TEST_F(WaitTiming, EveryWaitEndsOnTheFirstFrameWhoseSummedTimeReachesIt)
{
    const int rates[] = {30, 50, 60, 144};                  // 1/30, 0.02, 1/60, 1/144 s
    const double waits[] = {0.1, 1.0, 4.0, 0.06, 1.2, 0.8}; // 0.06: one typed character
    for (int rate : rates) {
        for (double wait : waits) {
            fresh();
            const double dt = 1.0 / rate;
            auto& p = createObject("probe").addComponent<WaitProbe>();
            // The float nearest 0.1 is slightly larger than 0.1, so three frames of 1/30 s fall
            // just short of it; the wait must still end on the third.
            p.wait = float(wait);
            engine->step(dt);
            const std::int64_t began = Time::frameCount();
            p.startSequence(p.gameWait());
            p.startSequence(p.realWait());
            p.invoke(&WaitProbe::onInvoke, p.wait);
            // Five seconds of frames, more than the longest wait of 4 s.
            for (int i = 0; i < rate * 5; ++i) {
                engine->step(dt);
            }
            const std::int64_t expected = framesToReach(wait, rate);
            const std::string at = "1/" + std::to_string(rate) + " s frames, wait " +
                                   std::to_string(wait);
            EXPECT_EQ(p.gameEnded - began, expected) << at;
            EXPECT_EQ(p.realEnded - began, expected) << at;
            EXPECT_EQ(p.invokeEnded - began, expected) << at;
        }
    }
}

TEST_F(WaitTiming, ATypedTextTakesOneCharacterWaitPerCharacter)
{
    for (int rate : {30, 50, 60, 144}) {
        fresh();
        auto& p = createObject("probe").addComponent<WaitProbe>();
        p.wait = 0.06f;
        engine->step(1.0 / rate);
        p.startSequence(p.typeText("Fire!"));
        const std::int64_t perCharacter = framesToReach(0.06, rate);
        // Each wait begins on the frame that ended the last, and leftover time is not carried
        // over. At 30 frames per second five characters take 5 * 2 = 10 frames, though 0.3 s would
        // fit in 9.
        for (std::int64_t f = 1; f <= 5 * perCharacter; ++f) {
            engine->step(1.0 / rate);
            EXPECT_EQ(std::int64_t(p.typed.size()), f / perCharacter)
                << "1/" << rate << " s frames, frame " << f;
        }
    }
}

TEST_F(WaitTiming, AFrameOfZeroOrLessOrNotANumberStillMovesTimeForward)
{
    auto& p = createObject("probe").addComponent<WaitProbe>();
    p.wait = 0.1f;
    p.startSequence(p.gameWait());
    p.startSequence(p.realWait());
    p.invoke(&WaitProbe::onInvoke, 0.1f);
    // NaN compares false with everything, so a plain check for lengths of zero or less would let
    // it through.
    const double bad[] = {0.0, -0.02, -1e9, std::numeric_limits<double>::quiet_NaN()};
    for (int i = 0; i < 100; ++i) {
        // Each bad length comes up 25 times and counts as minimumDeltaTime, so even -1e9 cannot
        // take time back.
        engine->step(bad[i % 4]);
    }
    EXPECT_NEAR(Time::timeAsDouble(), 100 * Time::minimumDeltaTime, 1e-12);
    EXPECT_NEAR(Time::realtimeAsDouble(), 100 * Time::minimumDeltaTime, 1e-12);
    EXPECT_FLOAT_EQ(Time::deltaTime(), float(Time::minimumDeltaTime));
    // A hundred minimum steps stay short of 0.1 s, so all three waits are still open.
    EXPECT_EQ(p.gameEnded, -1);
    EXPECT_EQ(p.realEnded, -1);
    EXPECT_EQ(p.invokeEnded, -1);
    // Frame lengths as they are reported to components stay single precision.
    engine->step(0.02);
    // Compared exactly: the double 0.02 passed in has to come back as the float 0.02f.
    EXPECT_EQ(Time::deltaTime(), 0.02f);
}

} // namespace
} // namespace tf::test
