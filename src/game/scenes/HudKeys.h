#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tf {
class Button;
class GameObject;
class TankController;
class TankGun;
} // namespace tf

namespace game {

class Level_Manger;

// The battle HUD's keys and pad buttons (ControlBindings) that the tank kit leaves to the game:
// the view, zoom, airstrike and turret-reset actions tap their HUD buttons, the flamethrower
// action holds the flame button (or taps the refill button in its place), the pause action
// pauses or resumes. Like the kit's own (drive, turret, barrel, fire), they act only while the
// HUD is shown, and a button the HUD hides (a lesson not reached yet) does not act either. A
// pad unplugged during play pauses the game rather than leave the tank to itself.
class HudKeys : public tf::Component {
public:
    HudKeys() = default;

    void awake() override;
    void start() override;
    void update() override;
    // Again after the timed sequences, which hide and show the HUD, so the next frame's kit
    // input already follows them.
    void lateUpdate() override;

private:
    void actOn(Level_Manger& m);
    void holdFlame(bool down);
    // The kit's own keys drive the tank only while the HUD is shown.
    void followHud(const Level_Manger& m);

    tf::Ref<tf::Button> view_;
    tf::Ref<tf::Button> zoom_;
    tf::Ref<tf::Button> airstrike_;
    tf::Ref<tf::Button> turretReset_;
    tf::Ref<tf::Button> flame_;
    tf::Ref<tf::Button> refill_;
    bool flameHeld_ = false;
    tf::Ref<tf::GameObject> tank_;
    tf::Ref<tf::TankController> drive_;
    tf::Ref<tf::TankGun> gun_;
};

} // namespace game
