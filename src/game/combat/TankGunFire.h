#pragma once

namespace tf {
class TankGun;
} // namespace tf

namespace game {

// The shot of the player's gun, installed as the kit gun's fire steps: when loaded, it marks
// the shell in flight (Fir), pulses the HUD, recoils, launches the shell with its muzzle smoke
// and shot sound (at most 0.6 of the effects volume), brings the stick back to rest, serves the
// tutorial's fire lesson, restarts the reload clock and shakes the chase camera.
void fireTankGun(tf::TankGun& gun);

// The level's on-screen stick back to rest; without one, the kit's stick of gun (when given).
void resetStickToRest(tf::TankGun* gun);

// The shot sound never plays louder than this.
inline constexpr float kMaxShotVolume = 0.6f;

} // namespace game
