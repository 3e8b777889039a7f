#include "game/enemies/EnemyActive.h"

namespace game {

void EnemyActive::awake()
{
    instance = tf::Ref<EnemyActive>(this);
}

void EnemyActive::activeNextEnemyOnKill()
{
}

} // namespace game
