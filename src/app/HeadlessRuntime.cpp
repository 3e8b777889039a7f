#include "app/HeadlessRuntime.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "app/AppOptions.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace tf {

namespace {

std::atomic<bool> stopFlag{false};

extern "C" void onStopSignal(int)
{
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

bool runShouldStop(const AppOptions& o)
{
    if (Application::quitRequested() || stopSignalled()) {
        return true;
    }
    if (o.frames > 0 && Time::frameCount() >= o.frames) {
        return true;
    }
    if (o.maxTime) {
        return Time::time() >= *o.maxTime - 1e-6f ||
               Time::realtimeSinceStartup() >= *o.maxTime + 60.0f;
    }
    return false;
}

int runHeadless(Engine& engine, const AppOptions& o)
{
    using Clock = std::chrono::steady_clock;
    const float dt = o.fixedDt > 0 ? o.fixedDt : 1.0f / 60.0f;
    const auto frameLength = std::chrono::duration<double>(dt);
    auto next = Clock::now();
    while (!runShouldStop(o)) {
        engine.step(dt);
        if (!o.fast) {
            next += std::chrono::duration_cast<Clock::duration>(frameLength);
            std::this_thread::sleep_until(next);
        }
    }
    return 0;
}

} // namespace tf
