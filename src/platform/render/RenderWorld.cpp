#include "platform/render/RenderWorld.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Screen.h"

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
    views_.clear();
    if (drawn_) {
        for (const Camera* c : cameras_) {
            const float aspect = c->aspect(Screen::width(), Screen::height());
            views_.push_back(
                {Frustum::fromViewProjection(c->projectionMatrix(aspect) * c->viewMatrix()),
                 c->cullingMask});
        }
    }
    // A system may stop or destroy another while stepping; walk a snapshot.
    particleSnapshot_.assign(particleSystems_.begin(), particleSystems_.end());
    for (ParticleSystem* p : particleSnapshot_) {
        if (std::find(particleSystems_.begin(), particleSystems_.end(), p) ==
            particleSystems_.end()) {
            continue;
        }
        const bool seen = std::any_of(views_.begin(), views_.end(), [p](const View& v) {
            return (v.cullingMask & p->layerBit()) != 0 && p->reaches(v.frustum);
        });
        if (seen) {
            p->simulate(dt);
        } else {
            p->skip(dt);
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
