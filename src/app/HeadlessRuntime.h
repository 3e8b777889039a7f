#pragma once

#include <chrono>

namespace tf {

class Engine;
struct AppOptions;

// Runs frames with no window until a quit request, a signal, --frames or --max-time.
// Frame length is --fixed-dt (default 1/60 s); --fast drops the real-time pacing.
// Returns the exit code.
int runHeadless(Engine& engine, const AppOptions& options);

// Holds a windowless loop to real time, one frame length per frame, unless switched off
// (--fast). A loop that falls behind catches up, so game time keeps pace with real time.
class HeadlessPacer {
public:
    HeadlessPacer(double frameSeconds, bool on);
    void afterFrame();

private:
    std::chrono::steady_clock::duration frame_;
    std::chrono::steady_clock::time_point next_;
    bool on_;
};

// True once SIGINT or SIGTERM arrived; both runtimes stop cleanly on it.
bool stopSignalled();
void installStopSignals();

// Bracket one frame of a runtime's loop for --frame-stats (nothing without it).
void beginFrame();
void endFrame();

// Whether a runtime should stop before the next frame (quit, signal, frame or time limits).
// A game paused by time scale still ends after --max-time of real time plus a minute, so a
// scripted run cannot hang.
bool runShouldStop(const AppOptions& options);

} // namespace tf
