/*
 * Steps the engine in a loop without a window and holds the stop tests and the signal flag. The
 * pacer sleeps after endFrame, so waiting stays out of the frame statistics.
 */
#include "app/HeadlessRuntime.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "app/AppOptions.h"
#include "app/FrameStats.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace tf {

namespace {

std::atomic<bool> stopFlag{false};

extern "C" void onStopSignal(int)
{
    // Only sets a flag, as little else is allowed in a signal handler; the loop sees it before its
    // next frame.
    stopFlag = true;
}

} // namespace

bool stopSignalled()
{
    return stopFlag;
}

void installStopSignals()
{
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
}

void beginFrame()
{
    if (FrameStats::active) {
        FrameStats::active->beginFrame();
    }
}

void endFrame()
{
    if (FrameStats::active) {
        FrameStats::active->endFrame();
    }
}

bool runShouldStop(const AppOptions& o)
{
    if (Application::quitRequested() || stopSignalled()) {
        return true;
    }
    if (o.frames > 0 && Time::frameCount() >= o.frames) {
        return true;
    }
    if (o.maxTime) {
        // The tolerance accepts a sum of frame steps that ends just short of the limit.
        return Time::timeAsDouble() >= *o.maxTime - Time::waitTolerance ||
               Time::realtimeAsDouble() >= *o.maxTime + 60.0;
    }
    return false;
}

HeadlessPacer::HeadlessPacer(double frameSeconds, bool on)
    : frame_(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(frameSeconds))),
      next_(std::chrono::steady_clock::now()),
      on_(on)
{
}

void HeadlessPacer::afterFrame()
{
    if (on_) {
        // Counts from the last due time, not from now: after a 40 ms frame in a 16 ms loop, the
        // due times 16 and 32 are already past and cause no sleep.
        next_ += frame_;
        std::this_thread::sleep_until(next_);
    }
}

int runHeadless(Engine& engine, const AppOptions& o)
{
    const double dt = o.fixedDt > 0 ? o.fixedDt : 1.0 / 60.0;
    HeadlessPacer pacer(dt, !o.fast);
    while (!runShouldStop(o)) {
        beginFrame();
        engine.step(dt);
        endFrame();
        pacer.afterFrame();
    }
    return 0;
}

} // namespace tf
