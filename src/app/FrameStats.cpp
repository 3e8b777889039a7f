/*
 * Measures each frame of a run and sums the run up at its end. beginFrame notes the thread's
 * processor time and starts the profiler's frame; endFrame turns the profiler's sample into a row,
 * which is kept in memory and written to the file. open has to come first, since it switches the
 * profiler on and publishes this object through active, where the runtime loops find it.
 * printSummary works from the rows in memory and does not read the file back.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

#include <time.h>

#include "platform/core/FrameProfile.h"
#include "platform/core/Time.h"

namespace tf {

namespace {

// Seconds of processor time the calling thread has used: unlike the clock on the wall, it does
// not count the time other programs on a busy machine take from us.
double threadCpuSeconds()
{
    // This clock belongs to the calling thread, so beginFrame and endFrame must run on the same
    // thread for their difference to mean anything.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Stops at the largest 32-bit value instead of wrapping: 4294967296 becomes 4294967295, where a
// bare cast would give 0.
std::uint32_t clampCount(std::uint64_t n)
{
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(n, UINT32_MAX));
}

} // namespace

FrameStats::~FrameStats()
{
    // Clears the pointer only if it is this object's own, so destroying a log that never opened
    // does not unhook another one.
    if (active == this) {
        active = nullptr;
    }
    if (file_) {
        std::fclose(file_);
    }
    FrameProfile::setEnabled(false);
}

bool FrameStats::open(const std::string& path, std::string& why)
{
    file_ = std::fopen(path.c_str(), "w");
    // A failed open returns before the profiler is switched on and before active is set.
    if (!file_) {
        why = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    // The names must keep the order of the values printed in endFrame, eleven in both.
    std::fputs("frame physics_us navigation_us game_us autopilot_us render_us swap_us "
               "allocations autopilot_allocations render_allocations cpu_us\n",
               file_);
    // Room for 65536 rows, about 18 minutes at 60 frames a second, so the vector does not have to
    // grow and copy itself during a shorter run.
    rows_.reserve(1 << 16);
    FrameProfile::setEnabled(true);
    active = this;
    return true;
}

void FrameStats::beginFrame()
{
    cpuAtBegin_ = threadCpuSeconds();
    FrameProfile::beginFrame();
}

void FrameStats::endFrame()
{
    const FrameSample& s = FrameProfile::endFrame();
    Row r;
    r.frame = Time::frameCount();
    r.physicsUs = static_cast<float>(s.us(FramePhase::Physics));
    r.navigationUs = static_cast<float>(s.us(FramePhase::Navigation));
    r.gameUs = static_cast<float>(s.us(FramePhase::Game));
    r.autopilotUs = static_cast<float>(s.us(FramePhase::Autopilot));
    r.renderUs = static_cast<float>(s.us(FramePhase::Render));
    r.swapUs = static_cast<float>(s.us(FramePhase::Swap));
    // The three simulation phases share one allocation count, and the swap's allocations are added
    // to the render count below.
    r.allocations = clampCount(s.allocs(FramePhase::Physics) + s.allocs(FramePhase::Navigation) +
                               s.allocs(FramePhase::Game));
    r.autopilotAllocations = clampCount(s.allocs(FramePhase::Autopilot));
    r.renderAllocations = clampCount(s.allocs(FramePhase::Render) + s.allocs(FramePhase::Swap));
    r.gameSeconds = Time::deltaTime();
    // Read before the row is stored and printed, so the cost of logging is left out of this
    // frame's figure.
    r.cpuUs = static_cast<float>((threadCpuSeconds() - cpuAtBegin_) * 1e6);
    rows_.push_back(r);
    if (file_) {
        std::fprintf(file_, "%lld %.1f %.1f %.1f %.1f %.1f %.1f %u %u %u %.1f\n",
                     static_cast<long long>(r.frame), r.physicsUs, r.navigationUs, r.gameUs,
                     r.autopilotUs, r.renderUs, r.swapUs, r.allocations, r.autopilotAllocations,
                     r.renderAllocations, r.cpuUs);
    }
}

void FrameStats::printSummary(std::FILE* out) const
{
    if (rows_.empty()) {
        std::fputs("frame stats: no frames\n", out);
        return;
    }
    double gameSeconds = 0;
    double frameSeconds = 0;
    double cpuSeconds = 0;
    for (const Row& r : rows_) {
        gameSeconds += r.gameSeconds;
        // Frame time is the sum of the six phases, not the time between frames, so a pacing sleep
        // after endFrame does not lower the speed shown.
        frameSeconds += (r.physicsUs + r.navigationUs + r.gameUs + r.autopilotUs + r.renderUs +
                         r.swapUs) *
                        1e-6;
        cpuSeconds += r.cpuUs * 1e-6;
    }
    const auto rate = [&](double seconds) { return seconds > 0 ? gameSeconds / seconds : 0.0; };
    std::fprintf(out,
                 "frame stats: %zu frames, %.2f s of game time in %.3f s of frame time "
                 "(%.0fx real time), %.3f s of processor time (%.0fx)\n",
                 rows_.size(), gameSeconds, frameSeconds, rate(frameSeconds), cpuSeconds,
                 rate(cpuSeconds));
    std::fprintf(out, "  %-22s %10s %10s %10s %10s\n", "column", "p50", "p95", "p99", "max");
    // Each column is copied and sorted on its own, so the p99 values of two columns may come from
    // different frames.
    const auto column = [&](const char* name, const std::function<double(const Row&)>& get) {
        std::vector<double> v;
        v.reserve(rows_.size());
        for (const Row& r : rows_) {
            v.push_back(get(r));
        }
        std::sort(v.begin(), v.end());
        const auto at = [&](double q) {
            // Takes the value at index q * n, rounded down, with no interpolation. With 10 rows
            // p95 is index 9, the same as the maximum, so short runs say little about the upper
            // percentiles.
            return v[std::min(v.size() - 1, static_cast<std::size_t>(q * double(v.size())))];
        };
        std::fprintf(out, "  %-22s %10.1f %10.1f %10.1f %10.1f\n", name, at(0.5), at(0.95),
                     at(0.99), v.back());
    };
    column("physics_us", [](const Row& r) { return r.physicsUs; });
    column("navigation_us", [](const Row& r) { return r.navigationUs; });
    column("game_us", [](const Row& r) { return r.gameUs; });
    // Added up per frame before sorting, so its percentiles need not equal the sum of the three
    // columns above.
    column("simulation_us", [](const Row& r) { return r.physicsUs + r.navigationUs + r.gameUs; });
    column("autopilot_us", [](const Row& r) { return r.autopilotUs; });
    column("render_us", [](const Row& r) { return r.renderUs; });
    column("swap_us", [](const Row& r) { return r.swapUs; });
    column("allocations", [](const Row& r) { return r.allocations; });
    column("autopilot_allocations", [](const Row& r) { return r.autopilotAllocations; });
    column("render_allocations", [](const Row& r) { return r.renderAllocations; });
    column("cpu_us", [](const Row& r) { return r.cpuUs; });
}

} // namespace tf
