#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tools/BattleScript.h"

namespace tf {
class Engine;
struct AppOptions;
} // namespace tf

namespace tools {

// Plays a script's inputs into the battle as their game times come: the joystick and turret
// rates are held until changed, buttons are pressed, released and clicked by object name.
// Until its first joystick line a script leaves the driving alone (to the autopilot, say).
// Frames in which the game's clock stands still (paused) count at their frame length, so a
// paused script goes on to its next event. Any runtime's loop calls beforeStep before each
// frame it steps.
class ScriptPlayer {
public:
    ScriptPlayer(const tf::AppOptions& options, std::vector<ScriptEvent> script);

    // Applies the events due and the held inputs to the frame of dt seconds about to run.
    void beforeStep(double dt);
    // Without --max-time or --frames, the run ends one script second after the last event;
    // a line that names a button the scene does not hold ends it at once.
    bool finished() const;
    // 2 after such a line (named on stderr with the file and line), else 0.
    int exitCode() const { return exitCode_; }

private:
    double scriptTime() const;
    void feed(double dt) const;

    std::string path_;
    std::vector<ScriptEvent> script_;
    std::size_t next_ = 0;
    int exitCode_ = 0;
    double end_ = 1;
    bool bounded_ = false;
    double stoppedFor_ = 0;
    double lastTime_ = -1;
    double lastDt_ = 0;
    bool steers_ = false;
    float throttle_ = 0;
    float steering_ = 0;
    float turretRate_ = 0;
};

// The bounds a script for this run must keep: no event past the run's end.
ScriptLimits scriptLimitsFor(const tf::AppOptions& options);

// Reads and parses a script file (at most ScriptLimits::largestFile bytes). On a bad file or
// line prints one message naming the file, the line and the reason to stderr and returns false.
bool loadBattleScript(const std::string& path, const ScriptLimits& limits,
                      std::vector<ScriptEvent>& out);

// Feeds a script's inputs to the battle frame by frame, for a runtime that steps the engine
// itself: call beforeStep() before each engine step.
class ScriptFeeder {
public:
    ScriptFeeder(const std::vector<ScriptEvent>& script, float dt);

    // Applies the events whose time has come and hands the held inputs to the controls.
    void beforeStep();
    // The script's clock: the game's, plus the frames the game stood still in.
    double scriptTime() const;

private:
    struct Held {
        float throttle = 0;
        float steering = 0;
        float turretRate = 0;
    };

    const std::vector<ScriptEvent>& script_;
    float dt_;
    Held held_;
    std::size_t next_ = 0;
    double stoppedFor_ = 0;
    double lastTime_ = -1;
};

// Runs frames of --fixed-dt (default 1/60 s) with no window, held to real time unless --fast,
// playing the script (ScriptPlayer). Returns the exit code.
int runBattleScript(tf::Engine& engine, const tf::AppOptions& options,
                    const std::vector<ScriptEvent>& script);

} // namespace tools
