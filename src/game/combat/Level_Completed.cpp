#include "game/combat/Level_Completed.h"

namespace game {

void Level_Completed::awake()
{
    instance = tf::Ref<Level_Completed>(this);
}

void Level_Completed::checkComplete()
{
}

void Level_Completed::activateNextEnemy()
{
}

} // namespace game
