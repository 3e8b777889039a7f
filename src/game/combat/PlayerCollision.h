#pragma once

#include "platform/core/Component.h"

namespace game {

// A pickup's trigger, acting on the player tank's pickup collider (tag "Demo") by the name of
// its own object: "healthpickup" (+20 health up to 145), "FlameThrowerPickUp" (one flamethrower
// charge), "airstrikepickup" (the airstrike lesson; only with a tutorial director) are taken
// once and hide their visible parent; the tutorial markers "joystickLeft" and "joystickStop"
// stay and tell the director at every pass. The object's first child is the effect shown.
class PlayerCollision : public tf::Component {
public:
    PlayerCollision() = default;

    // Health at or below which a health pickup helps, and what it adds.
    static constexpr float kHealthLimit = 145;
    static constexpr float kHealthGain = 20;

    void onTriggerEnter(tf::Collider& other) override;

private:
    void takeHealth();
    void takeFlame();
    void takeAirstrike(const tf::Collider& other);
    // Frees the effect from the pickup, where it stays, and shows it.
    void releaseEffect();
    void hideVisible();
};

} // namespace game
