#include "game/combat/PlayerTankComponents.h"

#include "game/data/TankData.h"
#include "platform/kits/TankBuilder.h"

namespace game {

// Placeholder until the game's gun and shell components exist: the kit's gun fires its own
// shells, which strike without registering hits.
void addPlayerTankComponents(const tf::TankParts& /*parts*/, const TankData& /*tank*/) {}

} // namespace game
