#pragma once

#include <string>

namespace game {

struct EnvironmentData;
struct LevelData;

// Checks that a level can be played to its end: every enemy slot its completion rule waits
// for is held, and either present from the start or brought in (by the arcade wave or the
// tutorial's sequencing); the start pose and every enemy stand within reach of the ground.
// Throws a DataError naming `file` and the JSON path at fault.
void checkLevelMeaning(const LevelData& level, const EnvironmentData& env, const std::string& file);

} // namespace game
