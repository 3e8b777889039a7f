// A level file: parsed, checked against its shipped environment and its completion rule.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/data/DataError.h"
#include "game/data/EnvironmentData.h"
#include "game/data/GameData.h"
#include "game/data/JsonFile.h"
#include "game/data/LevelData.h"
#include "game/data/LevelMeaning.h"

namespace {

const game::EnvironmentData& shipped(game::EnvironmentKind kind)
{
    // Built on the first call and kept, so the three files are not read again for each input.
    static const std::array<game::EnvironmentData, 3> envs = [] {
        const auto dir = game::defaultAssetsDir();
        return std::array<game::EnvironmentData, 3>{
            game::loadEnvironment(dir, game::EnvironmentKind::City),
            game::loadEnvironment(dir, game::EnvironmentKind::Snow),
            game::loadEnvironment(dir, game::EnvironmentKind::Arcade)};
    }();
    // The kind's value is the index, so the array must keep the order of the enum.
    return envs[std::size_t(kind)];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string file = "levels/fuzz.json";
    try {
        const nlohmann::json doc = game::parseJsonText(text, file);
        // The file must name its own number; take it from the document when it is one.
        int number = 1;
        if (doc.is_object() && doc.contains("level") && doc["level"].is_number_integer()) {
            // Read as 64 bits and range-checked before narrowing: 4294967298 cut to 32 bits would
            // pass for level 2, but here it gives 1, as 0 does.
            const auto n = doc["level"].get<std::int64_t>();
            number = n >= 1 && n <= game::kLevelCount ? int(n) : 1;
        }
        const game::LevelData level = game::parseLevel(doc, number, file);
        // Reached only by a level that parsed, since a DataError from parseLevel skips it; the
        // level itself names the environment it is checked against.
        game::checkLevelMeaning(level, shipped(level.environment), file);
    } catch (const game::DataError&) {
    }
    return 0;
}
