#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tools {

enum class ScriptAction { Joystick, Turret, Press, Release, Click };

// One timed input of a battle script.
struct ScriptEvent {
    float time = 0; // game seconds
    ScriptAction action = ScriptAction::Joystick;
    float x = 0;      // joystick x, or the turret's degrees per second
    float y = 0;      // joystick y
    std::string name; // the HUD button's object name
    int line = 0;
};

// A malformed script line: its number (1-based) and what is wrong.
class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& reason);
    int line() const { return line_; }

private:
    int line_;
};

// Bounds of a script: what it may hold and how late an event may come.
struct ScriptLimits {
    static constexpr std::size_t longestLine = 4096;
    static constexpr std::uintmax_t largestFile = 16u << 20;
    // One day, or the run's end when the run is bounded (--max-time, --frames).
    double lastTime = 86400;
};

// Parses "<game seconds> <action> [args]" lines: joystick X Y (each -1 to 1), turret DEG_PER_S,
// press NAME, release NAME, click NAME; blank lines and lines starting with '#' are skipped.
// Times are decimal, never go backwards and never pass limits.lastTime; no line is longer
// than ScriptLimits::longestLine. Throws ScriptError at the first bad line, or when the
// stream fails to read.
std::vector<ScriptEvent> parseBattleScript(std::istream& in, const ScriptLimits& limits = {});

} // namespace tools
