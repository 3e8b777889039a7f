/*
 * Aims at the target's current position every late update, inside tf::guarded.
 */
#include "game/enemies/lookat.h"

#include "platform/core/EngineLog.h"
#include "platform/core/GameObject.h"

namespace game {

void lookat::lateUpdate()
{
    tf::guarded([&] { transform().lookAt(tar->transform().position()); });
}

} // namespace game
