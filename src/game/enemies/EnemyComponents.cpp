#include "game/enemies/EnemyComponents.h"

#include "game/data/LevelData.h"
#include "platform/core/GameObject.h"

namespace game {

// Placeholder until the enemy slot, fire and movement components exist: the builder's enemy
// objects stand, carry their hit volumes and tags, and take no damage.
void addEnemyComponents(const EnemyParts& /*parts*/, const EnemyData& /*enemy*/) {}

} // namespace game
