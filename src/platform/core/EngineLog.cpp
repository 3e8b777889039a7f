#include "platform/core/EngineLog.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <unordered_map>

#include <cxxabi.h>

#include "platform/core/Object.h"

namespace tf {
namespace {
constexpr std::size_t keptLines = 512;
// Distinct failure lines remembered for thinning; beyond this the count starts over, so a
// message with a changing number in it cannot grow the table for the whole run.
constexpr std::size_t rememberedLines = 1024;

std::unordered_map<std::string, long>& repeats()
{
    static std::unordered_map<std::string, long> seen;
    return seen;
}
} // namespace

void EngineLog::clear()
{
    lines_.clear();
    repeats().clear();
}

void EngineLog::write(std::string_view line)
{
    if (echo_) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
    if (lines_.size() >= keptLines) {
        lines_.erase(lines_.begin(), lines_.begin() + keptLines / 2);
    }
    lines_.emplace_back(line);
}

std::string EngineLog::typeName(const Object& o)
{
    const char* mangled = typeid(o).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    if (const auto colon = name.rfind("::"); colon != std::string::npos) {
        name = name.substr(colon + 2);
    }
    return name;
}

void EngineLog::exception(const Object* where, std::string_view callback, std::string_view what)
{
    std::string line = "[engine] ";
    line += where ? typeName(*where) : std::string("engine");
    line += '.';
    line += callback;
    line += ": ";
    line += what;
    // A callback that fails every frame would flood the log: keep the first few and then
    // one in a thousand of each distinct line.
    std::unordered_map<std::string, long>& seen = repeats();
    if (seen.size() >= rememberedLines && !seen.contains(line)) {
        seen.clear();
    }
    const long n = ++seen[line];
    if (n <= 5 || n % 1000 == 0) {
        write(n <= 5 ? line : line + " (repeated " + std::to_string(n) + " times)");
    }
}

} // namespace tf
