// A battle script, parsed with the bounds of a ten-minute run.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "tools/BattleScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    tools::ScriptLimits limits;
    limits.lastTime = 600;
    try {
        (void)tools::parseBattleScript(in, limits);
    } catch (const tools::ScriptError&) {
    }
    return 0;
}
