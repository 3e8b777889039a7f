#pragma once

#include "platform/core/Component.h"

namespace tf {

// What a dashboard button does when pressed.
enum class DashboardAction {
    Fire,             // each tank the player drives: its gun's Fire()
    StartEngine,      // each tank the player drives: start a stopped engine, stop a running one
    Headlights,       // every tank: toggle the headlights
    ChangeCamera,     // the chase camera: next view
    ChangeAmmunition, // each tank the player drives: its gun's ChangeAmmunation()
};

// One on-screen dashboard button of the tank kit. It listens to the press of the Button on its
// object; each press collects every TankController of the scene and acts on them by its kind.
// "The player drives" means can be controlled and not externally driven.
class DashboardButton final : public Component {
public:
    explicit DashboardButton(DashboardAction action = DashboardAction::Fire) : action(action) {}

    DashboardAction action;

    // Acts as a press does (keys, scripts).
    void press() const;

    void awake() override;
};

} // namespace tf
