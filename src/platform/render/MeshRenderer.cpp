/*
 * Lists the renderer in the current RenderWorld while enabled, and removes it on disable or
 * destruction.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/RenderWorld.h"

namespace tf {

MeshRenderer::~MeshRenderer()
{
    if (RenderWorld* w = RenderWorld::find()) {
        w->remove(this);
    }
}

void MeshRenderer::onEnable()
{
    RenderWorld::current().add(this);
}

void MeshRenderer::onDisable()
{
    RenderWorld::current().remove(this);
}

} // namespace tf
