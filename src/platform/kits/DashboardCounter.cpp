/*
 * Each update finds the gun to watch and writes its loaded count, or R while it is not loaded,
 * into the Text on the same object.
 */
#include "platform/kits/DashboardCounter.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/kits/TankController.h"
#include "platform/kits/TankGun.h"
#include "platform/ui/Text.h"

namespace tf {

TankGun* DashboardCounter::findGun()
{
    // The gun found is kept until its Ref empties, even if another tank becomes the player's.
    if (!gun) {
        for (TankController* tank : findObjectsOfType<TankController>()) {
            if (tank->playerDriven()) {
                gun = tank->gameObject().getComponentInChildren<TankGun>();
                break;
            }
        }
    }
    return gun.get();
}

void DashboardCounter::update()
{
    TankGun* g = findGun();
    Text* text = getComponent<Text>().get();
    if (!g || !text) {
        return;
    }
    std::string shown(1, 'R');
    if (g->loaded()) {
        g->currentAmmo = loadedCount;
        shown = std::to_string(g->currentAmmo);
    }
    if (text->text != shown) {
        text->text.swap(shown);
    }
}

} // namespace tf
