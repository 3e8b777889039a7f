/*
 * Lists a light in the current RenderWorld while it is enabled, and takes the front of that list
 * as the sun.
 */
#include "platform/render/Light.h"

#include "platform/core/Transform.h"
#include "platform/render/RenderWorld.h"

namespace tf {

Light::~Light()
{
    // find() can give null, and then there is no list to leave.
    if (RenderWorld* w = RenderWorld::find()) {
        w->remove(this);
    }
}

Vec3 Light::direction() const
{
    return glm::normalize(transform().forward());
}

Light* Light::sun()
{
    RenderWorld* w = RenderWorld::find();
    return w && !w->lights().empty() ? w->lights().front() : nullptr;
}

void Light::onEnable()
{
    RenderWorld::current().add(this);
}

void Light::onDisable()
{
    RenderWorld::current().remove(this);
}

} // namespace tf
