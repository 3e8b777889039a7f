#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tf {

class Object;

// The engine's own log: caught exceptions and engine warnings, one line each, on stderr.
// The most recent lines are kept so tests can read them.
class EngineLog {
public:
    static void write(std::string_view line);
    // "[engine] <Type>.<callback>: <what>"; repeats of one line are thinned out.
    static void exception(const Object* where, std::string_view callback, std::string_view what);
    static const std::vector<std::string>& lines() { return lines_; }
    // Forgets the kept lines and how often each was seen.
    static void clear();
    static void setEcho(bool echo) { echo_ = echo; }

    static std::string typeName(const Object& o);

private:
    inline static std::vector<std::string> lines_;
    inline static bool echo_ = true;
};

// Calls fn, turning any exception into one engine log line naming where and callback.
template <class F> void callGuarded(const Object* where, std::string_view callback, F&& fn);

// Runs fn and swallows any exception without logging: for game operations that end silently
// at their first failing step.
template <class F> void guarded(F&& fn)
{
    try {
        fn();
    } catch (...) {
    }
}

// As guarded, and tells whether fn ran to its end: a timed sequence ends at the first step
// that did not.
template <class F> bool guardedStep(F&& fn)
{
    try {
        fn();
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace tf

#include <exception>

template <class F> void tf::callGuarded(const Object* where, std::string_view callback, F&& fn)
{
    try {
        fn();
    } catch (const std::exception& e) {
        EngineLog::exception(where, callback, e.what());
    } catch (...) {
        EngineLog::exception(where, callback, "unknown exception");
    }
}
