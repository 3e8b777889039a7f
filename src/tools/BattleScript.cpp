/*
 * Parses a text of timed inputs into a list of events and stops at the first mistake with a
 * ScriptError naming the line. parseBattleScript() skips blank and comment lines and hands the
 * others to parseLine(), which takes time, action and arguments in turn from one word stream. The
 * returned events never go back in time.
 */
#include "tools/BattleScript.h"

#include <cmath>
#include <sstream>

namespace tools {

ScriptError::ScriptError(int line, const std::string& reason)
    : std::runtime_error("line " + std::to_string(line) + ": " + reason), line_(line)
{
}

namespace {

float number(std::istringstream& words, int line, const char* what)
{
    std::string word;
    if (!(words >> word)) {
        throw ScriptError(line, std::string("missing ") + what);
    }
    // Decimal only: stof would also take hexadecimal ("0x1p3") and "inf".
    if (word.find_first_not_of("0123456789+-.eE") != std::string::npos) {
        throw ScriptError(line,
                          std::string(what) + " '" + word + "' is not a number (decimals only)");
    }
    std::size_t used = 0;
    float value = 0;
    try {
        value = std::stof(word, &used);
    } catch (const std::exception&) {
        // stof throws on words such as "-" or "1e99". Zero never equals the length of a word, so
        // the check below rejects them; it also catches "1.5-2", where stof stops after three of
        // five characters.
        used = 0;
    }
    if (used != word.size() || !std::isfinite(value)) {
        throw ScriptError(line, std::string(what) + " '" + word + "' is not a number");
    }
    return value;
}

// number() has already refused NaN, which would pass both comparisons.
float axis(std::istringstream& words, int line, const char* what)
{
    const float v = number(words, line, what);
    if (v < -1 || v > 1) {
        throw ScriptError(line, std::string(what) + " must lie in -1 to 1");
    }
    return v;
}

ScriptEvent parseLine(std::istringstream& words, int line, const ScriptLimits& limits)
{
    ScriptEvent e;
    e.line = line;
    e.time = number(words, line, "time");
    if (e.time < 0) {
        throw ScriptError(line, "time must not be negative");
    }
    // The small slack lets an event at the very end of the run pass despite float rounding.
    if (e.time > limits.lastTime + 1e-6) {
        std::ostringstream why;
        why << "time " << e.time << " s is past the run's end at " << limits.lastTime << " s";
        throw ScriptError(line, why.str());
    }
    std::string action;
    if (!(words >> action)) {
        throw ScriptError(line, "missing action");
    }
    if (action == "joystick") {
        e.action = ScriptAction::Joystick;
        e.x = axis(words, line, "joystick x");
        e.y = axis(words, line, "joystick y");
    } else if (action == "turret") {
        e.action = ScriptAction::Turret;
        e.x = number(words, line, "turret rate");
    } else if (action == "press" || action == "release" || action == "click") {
        e.action = action == "press"     ? ScriptAction::Press
                   : action == "release" ? ScriptAction::Release
                                         : ScriptAction::Click;
        // A name is a single word: "press Big Button" fails below with "unexpected 'Button'".
        if (!(words >> e.name)) {
            throw ScriptError(line, action + " needs a button name");
        }
    } else {
        throw ScriptError(line, "unknown action '" + action + "'");
    }
    std::string extra;
    if (words >> extra) {
        throw ScriptError(line, "unexpected '" + extra + "' after the " + action + " arguments");
    }
    return e;
}

} // namespace

std::vector<ScriptEvent> parseBattleScript(std::istream& in, const ScriptLimits& limits)
{
    std::vector<ScriptEvent> events;
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        if (text.size() > ScriptLimits::longestLine) {
            throw ScriptError(line, "the line is longer than " +
                                        std::to_string(ScriptLimits::longestLine) + " bytes");
        }
        std::istringstream words(text);
        std::string first;
        // A # starts a comment only as the first visible character; after the arguments it is an
        // unexpected word.
        if (!(words >> first) || first[0] == '#') {
            continue;
        }
        // Rewinds to the first word. str() does not reset the end-of-stream flag, so without
        // clear() a line holding just "5" would report a missing time instead of a missing action.
        words.clear();
        words.str(text);
        ScriptEvent e = parseLine(words, line, limits);
        // Equal times are allowed, and such events keep their order in the script.
        if (!events.empty() && e.time < events.back().time) {
            throw ScriptError(line, "time goes backwards");
        }
        events.push_back(std::move(e));
    }
    // getline also stops on a read error, which would otherwise pass for the end of the script.
    // The failed line was not counted, hence the + 1.
    if (in.bad()) {
        throw ScriptError(line + 1, "the file could not be read");
    }
    return events;
}

} // namespace tools
