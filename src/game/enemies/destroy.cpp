#include "game/enemies/destroy.h"

#include "game/frontend/TextEffects.h"
#include "game/level/Level_Manger.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"

namespace game {

namespace {

// Whether the battle HUD is on screen: its root active and its canvas not put away. Without a
// battle controller there is nothing to follow.
bool hudShown()
{
    const Level_Manger* m = Level_Manger::instance.get();
    if (!m || m->AllPanels.empty() || !m->AllPanels[0]) {
        return true;
    }
    const tf::GameObject& hud = *m->AllPanels[0];
    const tf::Canvas* canvas = tf::UiLayout::rootCanvasOf(hud);
    return hud.activeInHierarchy() && (!canvas || canvas->enabled());
}

} // namespace

void destroy::start()
{
    tf::destroy(gameObject(), kLifetime);
    startSequence(enableText());
}

void destroy::lateUpdate()
{
    const bool shown = hudShown();
    gameObject().forEachInTree(true, [shown](const tf::GameObject& o) {
        if (tf::Ref<tf::Canvas> c = o.getComponent<tf::Canvas>()) {
            c->setEnabled(shown);
        }
    });
}

tf::Sequence destroy::enableText()
{
    co_await tf::nextFrame();
    gameObject().getComponentInChildren<TextEffects>()->setEnabled(true);
}

} // namespace game
