#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tf {
class Engine;
} // namespace tf

namespace tools {

// The battle's state as a player or a test would check it: level number, coins, the player's
// health, which entries of the controller's panel list are active, the ten enemy slots' dead
// flags and the analytics events sent so far. Empty fields when no battle runs.
nlohmann::json battleState();

// Writes the run report as JSON: scene, build index, game and real time, frames, each named
// object's activity and position, and the battle's state under "battle". Returns false (with
// one message on stderr) when the file cannot be written.
bool writeBattleReport(const std::string& path, tf::Engine& engine,
                       const std::vector<std::string>& objectNames);

} // namespace tools
