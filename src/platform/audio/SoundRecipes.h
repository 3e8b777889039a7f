#pragma once

#include "platform/audio/AudioClip.h"

// The game's sounds, synthesised in code. Loops close seamlessly; one-shots fade in and out.
namespace tf::sounds {

AudioClipPtr engineIdle();    // loop
AudioClipPtr engineRunning(); // loop; pitch follows speed
AudioClipPtr engineStart();
AudioClipPtr brake(); // loop
AudioClipPtr cannonShot();
AudioClipPtr shellExplosion();
AudioClipPtr hullHit();
AudioClipPtr enemyDestroyed();
AudioClipPtr playerDestroyed();
AudioClipPtr buttonClick();
AudioClipPtr scopeZoom();
AudioClipPtr pickup();
AudioClipPtr win();
AudioClipPtr fail();
AudioClipPtr aircraft();
AudioClipPtr jet();
AudioClipPtr airstrikeExplosion();
AudioClipPtr flamethrower(); // loop
AudioClipPtr menuMusic();    // stereo loop
AudioClipPtr battleMusic();  // stereo loop

} // namespace tf::sounds
