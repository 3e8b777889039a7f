// tanks.json: parsed and checked.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/data/DataError.h"
#include "game/data/JsonFile.h"
#include "game/data/TankData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Either the JSON step or the tank rules may refuse the input with a DataError; only that type
    // is caught, so others surface as crashes.
    try {
        (void)game::parseTanks(game::parseJsonText(text, "tanks.json"), "tanks.json");
    } catch (const game::DataError&) {
    }
    return 0;
}
