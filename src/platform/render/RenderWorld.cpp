#include "platform/render/RenderWorld.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"

namespace tf {

RenderWorld& RenderWorld::current()
{
    return Engine::current().system<RenderWorld>();
}

RenderWorld* RenderWorld::find()
{
    return Engine::exists() ? Engine::current().findSystem<RenderWorld>() : nullptr;
}

void RenderWorld::afterLateUpdate()
{
    const float dt = Time::deltaTime();
    // A system may stop or destroy another while stepping; walk a snapshot.
    const std::vector<ParticleSystem*> snapshot = particleSystems_;
    for (ParticleSystem* p : snapshot) {
        if (std::find(particleSystems_.begin(), particleSystems_.end(), p) !=
            particleSystems_.end()) {
            p->simulate(dt);
        }
    }
}

std::vector<Camera*> RenderWorld::camerasByDepth() const
{
    std::vector<Camera*> out = cameras_;
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

} // namespace tf
