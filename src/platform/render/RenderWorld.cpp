/*
 * Keeps the lists of render components and steps the particle systems once a frame. Mesh renderers
 * carry their own list and slot, so joining and leaving need no search; leaving only nulls the
 * slot, and the next read closes the gaps. The frame step gathers the cameras' views first, then
 * simulates the particle systems that some view can reach and skips the rest.
 */
#include "platform/render/RenderWorld.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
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

RenderWorld::~RenderWorld()
{
    // Renderers that outlive this world are listed nowhere.
    for (MeshRenderer* r : meshRenderers_) {
        if (r) {
            r->listedIn_ = nullptr;
        }
    }
}

template <> void RenderWorld::add<MeshRenderer>(MeshRenderer* item)
{
    if (item->listedIn_ == this) {
        return;
    }
    item->listedIn_ = this;
    // The slot is the index push_back is about to fill, so it must be taken before the push.
    item->listSlot_ = meshRenderers_.size();
    meshRenderers_.push_back(item);
}

template <> void RenderWorld::remove<MeshRenderer>(MeshRenderer* item)
{
    if (item->listedIn_ != this) {
        return;
    }
    // Nulling instead of erasing keeps the other renderers' slots valid.
    meshRenderers_[item->listSlot_] = nullptr;
    item->listedIn_ = nullptr;
    ++meshGaps_;
}

const std::vector<MeshRenderer*>& RenderWorld::meshRenderers() const
{
    if (meshGaps_ > 0) {
        std::size_t kept = 0;
        for (MeshRenderer* r : meshRenderers_) {
            if (r) {
                r->listSlot_ = kept;
                // Writing in place works because kept never passes the read position: [a, null, b]
                // becomes [a, b] and b's slot goes from 2 to 1.
                meshRenderers_[kept++] = r;
            }
        }
        meshRenderers_.resize(kept);
        meshGaps_ = 0;
    }
    return meshRenderers_;
}

void RenderWorld::afterLateUpdate()
{
    // Closed up every frame, drawn or not, so the gaps never pile up.
    meshRenderers();
    const float dt = Time::deltaTime();
    views_.clear();
    // Until a renderer has called markDrawn() there are no views, so the loop below skips every
    // system.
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
        // The pointer is only compared here, not followed, as a system that left the list may
        // already be destroyed.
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
