#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace tools {

// The checks every level passes before it ships, beyond what loading it checks: each level is
// loaded as the game loads it (a level that cannot load gives the game's own message), its
// navigation mesh is baked from its environment and props as the battle bakes it, and from the
// start pose every enemy, pickup, marker, truck waypoint and special target must be reachable
// on that mesh; no enemy present at the start may hold the start pose in its range volume; every
// slot the level's rule needs must be there, and every object the mission map's icon table
// names. Each problem is one line "<file>: <JSON path>: <reason>". `levels` picks the level
// numbers to check; empty checks all of them.
std::vector<std::string> checkLevels(const std::filesystem::path& assetsDir,
                                     const std::vector<int>& levels = {});

// `treadfall --check-levels`: writes the problems to out and a summary line; the exit status is
// 0 when every level passes, 1 otherwise.
int runLevelCheck(const std::filesystem::path& assetsDir, std::ostream& out);

} // namespace tools
