#pragma once

namespace game {

// The ways a battle level is left, and the step between two arcade waves.
enum class LevelExit { Restart, Next, Home, WaveStep };

// Clears the class-wide battle state that would otherwise outlive the level: the flame flags
// of every enemy slot, the low-health flags of slots 1 to 5, the enemies' "player in range",
// the player's "destroyed" and the bullet camera's "on". Home and the wave step also clear the
// low-health flags of slots 6 to 10; Restart and Next keep them.
void clearResetSet(LevelExit exit);

} // namespace game
