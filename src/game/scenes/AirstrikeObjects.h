#pragma once

namespace tf {
class GameObject;
} // namespace tf

namespace game {

struct AirstrikeData;

// The level's airstrike object "airstrike" under the level object, inactive, with the jet's
// sound: the aircraft at its start facing along its path, the two move points, and the
// prepared explosion (inactive) at its point: flash, fireballs, debris, a smoke column, a
// scorch mark and the blast's sound. Activating the object flies the run.
tf::GameObject& buildAirstrike(tf::GameObject& level, const AirstrikeData& data);

} // namespace game
