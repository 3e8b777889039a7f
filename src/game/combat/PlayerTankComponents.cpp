/*
 * Turns a kit-built tank into the game's player tank by installing its fire steps, sound volumes
 * and shell templates.
 */
#include "game/combat/PlayerTankComponents.h"

#include "game/audio/TankSoundVolumes.h"
#include "game/combat/PlayerShell.h"
#include "game/combat/TankGunFire.h"
#include "game/data/TankData.h"
#include "platform/kits/TankBuilder.h"
#include "platform/kits/TankGun.h"

namespace game {

void addPlayerTankComponents(const tf::TankParts& parts, const TankData& /*tank*/)
{
    tf::TankGun& gun = *parts.gun;
    gun.fireSteps = &fireTankGun;
    parts.root->addComponent<TankSoundVolumes>();
    for (tf::Ammunition& entry : gun.ammunition) {
        // An entry without a projectile has no name to look up and stays as it is.
        if (entry.projectile) {
            entry.projectile = playerShell(entry.projectile->name);
        }
    }
}

} // namespace game
