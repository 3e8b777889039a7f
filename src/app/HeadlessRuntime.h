#pragma once

namespace tf {

class Engine;
struct AppOptions;

// Runs frames with no window until a quit request, a signal, --frames or --max-time.
// Frame length is --fixed-dt (default 1/60 s); --fast drops the real-time pacing.
// Returns the exit code.
int runHeadless(Engine& engine, const AppOptions& options);

// True once SIGINT or SIGTERM arrived; both runtimes stop cleanly on it.
bool stopSignalled();
void installStopSignals();

// Whether a runtime should stop before the next frame (quit, signal, frame or time limits).
// A game paused by time scale still ends after --max-time of real time plus a minute, so a
// scripted run cannot hang.
bool runShouldStop(const AppOptions& options);

} // namespace tf
