#pragma once

#include "platform/render/ParticleSettings.h"

namespace tf {

// Ready-made effects in the game's style.
struct ParticlePresets {
    static ParticleSettings smoke();
    static ParticleSettings fire();
    // A jet thrown along the object's up axis, as far as speed times life; hot at the nozzle,
    // widening into smoky orange.
    static ParticleSettings flameJet();
    // One burst: flash, fireball and debris; does not loop.
    static ParticleSettings explosion();
    // Flakes drifting down over an area of width x depth units, from the object's height.
    // Golden sparks fountaining up and falling, shifting through blue and pink: a win.
    static ParticleSettings celebration();
    static ParticleSettings snowfall(float width = 60, float depth = 60);
};

} // namespace tf
