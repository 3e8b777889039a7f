// An environment file, read as the kind its "environment" field names (city by default).
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/data/DataError.h"
#include "game/data/EnvironmentData.h"
#include "game/data/JsonFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string file = "environments/fuzz.json";
    // A DataError is the expected answer to bad input; another exception type would escape and
    // count as a crash.
    try {
        const nlohmann::json doc = game::parseJsonText(text, file);
        game::EnvironmentKind kind = game::EnvironmentKind::City;
        // The tests run in this order because a const json may only be indexed by a key it holds.
        // A missing, non-text or unknown name leaves City.
        if (doc.is_object() && doc.contains("environment") && doc["environment"].is_string()) {
            kind = game::environmentFromName(doc["environment"].get<std::string>())
                       .value_or(game::EnvironmentKind::City);
        }
        (void)game::parseEnvironment(doc, kind, file);
    } catch (const game::DataError&) {
    }
    return 0;
}
