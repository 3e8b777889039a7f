#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace game::test {

// Small documents that load cleanly; tests break one field at a time.
nlohmann::json validTanks();
// The snow environment: a 100 x 100 play area about local (0, 0), placed at (0, 0, 500).
nlohmann::json validSnowEnvironment();
// Level 11 (snow) on that environment: start at local (0, -30), enemies at local z = 30 in
// slots 1, 2 and 4 (slot 4 with authored damage).
nlohmann::json validLevel11();
// Arcade level 59 (wave 9): three enemies in slots 1 to 3, which its opening brings in on a
// clock and its rule needs destroyed.
nlohmann::json validWave59();

} // namespace game::test
