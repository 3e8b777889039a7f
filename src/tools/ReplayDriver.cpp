#include "tools/ReplayDriver.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "tools/Replay.h"

namespace tools {

void ReplayDriver::install(tf::Engine& engine)
{
    tf::GameObject& obj = engine.activeScene().createObject("ReplayDriver");
    obj.addComponent<ReplayDriver>();
    engine.dontDestroyOnLoad(obj);
}

void ReplayDriver::update()
{
    Replay::apply(ReplayPhase::InUpdate);
}

} // namespace tools
