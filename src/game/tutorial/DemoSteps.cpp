/*
 * Carries out the show, hide and redraw steps that the director's lessons share, holding no state
 * of its own.
 */
#include "game/tutorial/DemoSteps.h"

#include "platform/anim/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"

namespace game::demo {

void setAllActive(const std::vector<tf::Ref<tf::GameObject>>& objects, bool active)
{
    for (const tf::Ref<tf::GameObject>& o : objects) {
        // An entry that fails stops the loop, with the entries before it already switched.
        o->setActive(active);
    }
}

void showWithTween(const tf::Ref<tf::GameObject>& object)
{
    object->setActive(true);
    object->getComponent<tf::Tween>()->restart();
}

void setDrawn(tf::GameObject& object, bool drawn)
{
    for (tf::Graphic* g : object.getComponentsInChildren<tf::Graphic>(true)) {
        g->setEnabled(drawn);
    }
}

} // namespace game::demo
