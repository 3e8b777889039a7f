/*
 * Adds up time and heap allocations per phase as a chain of stretches. Each switchTo() closes the
 * stretch open since the last switch, charges it to the phase then running and opens the next.
 * beginFrame() clears the shared sample and opens the first stretch as Game; endFrame() closes the
 * last.
 */
#include "platform/core/FrameProfile.h"

#include <chrono>

#include "platform/core/AllocationCounter.h"

namespace tf {

namespace {

using Clock = std::chrono::steady_clock;

struct Running {
    FrameSample sample;
    FramePhase phase = FramePhase::Game;
    Clock::time_point since;
    std::uint64_t allocationsAt = 0;
};

Running running;

} // namespace

void FrameProfile::beginFrame()
{
    if (!enabled_) {
        return;
    }
    running.sample = {};
    running.phase = FramePhase::Game;
    current_ = FramePhase::Game;
    running.allocationsAt = AllocationCounter::count();
    running.since = Clock::now();
    inFrame_ = true;
}

const FrameSample& FrameProfile::endFrame()
{
    if (enabled_ && inFrame_) {
        // Closes the last stretch, which would otherwise go uncounted.
        switchTo(FramePhase::Game);
        inFrame_ = false;
    }
    // A reference to shared storage: the next enabled beginFrame() clears it.
    return running.sample;
}

FramePhase FrameProfile::switchTo(FramePhase next)
{
    const Clock::time_point now = Clock::now();
    const std::uint64_t allocations = AllocationCounter::count();
    const auto i = static_cast<std::size_t>(running.phase);
    running.sample.microseconds[i] +=
        std::chrono::duration<double, std::micro>(now - running.since).count();
    running.sample.allocations[i] += allocations - running.allocationsAt;
    const FramePhase was = running.phase;
    running.phase = next;
    current_ = next;
    running.since = now;
    running.allocationsAt = allocations;
    return was;
}

} // namespace tf
