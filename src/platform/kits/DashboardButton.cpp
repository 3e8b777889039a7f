/*
 * Connects the Button on the same object to press(), which carries out the configured action. A
 * camera change goes to the chase camera alone; the other actions run over the tanks found in the
 * scene at that moment.
 */
#include "platform/kits/DashboardButton.h"

#include "platform/core/Engine.h"
#include "platform/kits/ChaseCamera.h"
#include "platform/kits/TankController.h"
#include "platform/kits/TankGun.h"
#include "platform/ui/Button.h"

namespace tf {

void DashboardButton::awake()
{
    if (Button* b = getComponent<Button>().get()) {
        // Holds a Ref and not a raw this, so a press arriving after this component is gone does
        // nothing.
        b->onPress.addListener([self = Ref<DashboardButton>(this)] {
            if (const DashboardButton* d = self.get()) {
                d->press();
            }
        });
    }
}

void DashboardButton::press() const
{
    // Handled ahead of the tank loop, which would otherwise step the view once per tank, or not at
    // all in a scene without tanks.
    if (action == DashboardAction::ChangeCamera) {
        if (ChaseCamera* chase = findObjectOfType<ChaseCamera>().get()) {
            chase->nextView();
        }
        return;
    }
    for (TankController* tank : findObjectsOfType<TankController>()) {
        TankGun* gun = tank->gameObject().getComponentInChildren<TankGun>().get();
        switch (action) {
        case DashboardAction::Fire:
            if (tank->playerDriven() && gun) {
                gun->Fire();
            }
            break;
        case DashboardAction::StartEngine:
            if (!tank->playerDriven()) {
                break;
            }
            if (tank->engineRunning()) {
                tank->stopEngine();
            } else {
                tank->startEngine();
            }
            break;
        case DashboardAction::Headlights:
            // Unlike the other tank actions, this has no playerDriven() test.
            tank->toggleHeadlights();
            break;
        case DashboardAction::ChangeAmmunition:
            if (tank->playerDriven() && gun) {
                gun->ChangeAmmunation();
            }
            break;
        case DashboardAction::ChangeCamera:
            break;
        }
    }
}

} // namespace tf
