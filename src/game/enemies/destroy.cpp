#include "game/enemies/destroy.h"

#include "game/frontend/TextEffects.h"
#include "platform/core/Engine.h"

namespace game {

void destroy::start()
{
    tf::destroy(gameObject(), kLifetime);
    startSequence(enableText());
}

tf::Sequence destroy::enableText()
{
    co_await tf::nextFrame();
    gameObject().getComponentInChildren<TextEffects>()->setEnabled(true);
}

} // namespace game
