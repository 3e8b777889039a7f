#pragma once

#include <string>

namespace game {

class DriveGrid;
struct EnvironmentData;
struct LevelData;

// Checks a level against its environment: the start pose, every enemy, pickup, marker, lookout,
// truck waypoint, oil tank and tent stands clear of obstacles inside the play area,
// every enemy and pickup can be driven to from the start, and enemies keep their distance from
// the start and from each other. Throws a DataError naming `file` and the offending JSON path.
void checkLevelPlacement(const LevelData& level, const EnvironmentData& env, const DriveGrid& grid,
                         const std::string& file);

} // namespace game
