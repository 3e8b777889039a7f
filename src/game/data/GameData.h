#pragma once

#include <array>
#include <filesystem>
#include <vector>

#include "game/data/EnvironmentData.h"
#include "game/data/LevelData.h"
#include "game/data/TankData.h"

namespace game {

// Everything the battle scene is built from, loaded and checked as a whole.
struct GameData {
    std::vector<TankData> tanks;
    // Indexed by EnvironmentKind: city, snow, arcade.
    std::array<EnvironmentData, 3> environments;
    // Level n at index n - 1, for n = 1 to kLevelCount.
    std::vector<LevelData> levels;

    const EnvironmentData& environment(EnvironmentKind kind) const
    {
        return environments[std::size_t(kind)];
    }
    // Level 1 to kLevelCount; throws std::out_of_range otherwise.
    const LevelData& level(int number) const;
};

// The assets directory: $TREADFALL_ASSETS when set, else the source tree's assets/.
std::filesystem::path defaultAssetsDir();

// Loads tanks.json, the three environments and every level, and checks each level's
// placements against its environment. Throws the first DataError; nothing is returned
// half-loaded.
GameData loadGameData(const std::filesystem::path& assetsDir = defaultAssetsDir());

} // namespace game
