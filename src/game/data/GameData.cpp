/*
 * Loads the tanks, then the environments, then the levels, so that each level can be checked
 * against its environment and drive grid as soon as it is read.
 */
#include "game/data/GameData.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "game/data/DriveGrid.h"
#include "game/data/LevelMeaning.h"
#include "game/data/LevelPlacement.h"

namespace game {

namespace {

// Half the width of the widest tank plus a little room to turn.
constexpr float kTankClearance = 2.5f;

} // namespace

const LevelData& GameData::level(int number) const
{
    // The first test also protects the cast, which would turn a negative number into a huge index.
    if (number < 1 || std::size_t(number) > levels.size()) {
        throw std::out_of_range("no level " + std::to_string(number));
    }
    return levels[std::size_t(number - 1)];
}

std::filesystem::path defaultAssetsDir()
{
    // A variable set to an empty string counts as unset.
    if (const char* dir = std::getenv("TREADFALL_ASSETS"); dir && *dir) {
        return dir;
    }
    return TF_ASSETS_DIR;
}

GameData loadGameData(const std::filesystem::path& assetsDir)
{
    GameData data;
    data.tanks = loadTanks(assetsDir);
    for (EnvironmentKind kind :
         {EnvironmentKind::City, EnvironmentKind::Snow, EnvironmentKind::Arcade}) {
        data.environments[std::size_t(kind)] = loadEnvironment(assetsDir, kind);
    }
    // One grid per environment in EnvironmentKind order, built once and shared by its levels, so
    // both arrays take the same index.
    const std::array<DriveGrid, 3> grids{DriveGrid(data.environments[0], kTankClearance),
                                         DriveGrid(data.environments[1], kTankClearance),
                                         DriveGrid(data.environments[2], kTankClearance)};
    data.levels.reserve(kLevelCount);
    for (int n = 1; n <= kLevelCount; ++n) {
        LevelData level = loadLevel(assetsDir, n);
        const std::size_t env = std::size_t(level.environment);
        checkLevelPlacement(level, data.environments[env], grids[env], levelFileName(n));
        checkLevelMeaning(level, data.environments[env], levelFileName(n));
        // Moved last, since the checks above read level.
        data.levels.push_back(std::move(level));
    }
    return data;
}

} // namespace game
