/*
 * Keeps a light registered with the RenderWorld while it is enabled, and removes it again on
 * destruction.
 */
#include "platform/render/PointLight.h"

#include "platform/render/RenderWorld.h"

namespace tf {

PointLight::~PointLight()
{
    // The destructor also copes with there being no world.
    if (RenderWorld* w = RenderWorld::find()) {
        w->remove(this);
    }
}

void PointLight::onEnable()
{
    RenderWorld::current().add(this);
}

void PointLight::onDisable()
{
    RenderWorld::current().remove(this);
}

} // namespace tf
