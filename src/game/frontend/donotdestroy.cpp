/*
 * Lets one such object survive scene loads; the count includes the newcomer, hence the test for
 * more than one.
 */
#include "game/frontend/donotdestroy.h"

#include "platform/core/Engine.h"

namespace game {

void donotdestroy::awake()
{
    tf::dontDestroyOnLoad(gameObject());
    if (tf::findObjectsOfType<donotdestroy>().size() > 1) {
        tf::destroy(gameObject());
    }
}

} // namespace game
