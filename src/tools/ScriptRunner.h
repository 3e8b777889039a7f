#pragma once

#include <string>
#include <vector>

#include "tools/BattleScript.h"

namespace tf {
class Engine;
struct AppOptions;
} // namespace tf

namespace tools {

// Reads and parses a script file. On a bad file or line prints one message naming the file,
// the line and the reason to stderr and returns false.
bool loadBattleScript(const std::string& path, std::vector<ScriptEvent>& out);

// Runs frames of --fixed-dt (default 1/60 s) with no window, held to real time unless --fast,
// feeding the script's inputs to the battle as their game times come: the joystick and turret
// rates are held until changed, buttons are pressed, released and clicked by object name.
// Frames in which the game's clock stands still (paused) count at their frame length, so a
// paused script goes on to its next event. Ends at --max-time or --frames, else one script
// second after the last event. Returns the exit code.
int runBattleScript(tf::Engine& engine, const tf::AppOptions& options,
                    const std::vector<ScriptEvent>& script);

} // namespace tools
