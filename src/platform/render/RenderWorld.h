#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/render/Frustum.h"

namespace tf {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class PointLight;

// What is there to draw: the enabled cameras, lights, mesh renderers and particle systems
// of the running engine. Components join on enable and leave on disable. Particle systems are
// stepped here after every lateUpdate(), on the game clock: simulated while frames are drawn
// and some enabled camera that draws their layer may see them, left out otherwise (headless,
// nothing is drawn and no particle is simulated).
class RenderWorld final : public EngineSystem {
public:
    // Reaches the engine's render world, creating it on first use.
    static RenderWorld& current();
    // The render world if the engine has one, else nullptr (for leaving during teardown).
    static RenderWorld* find();

    int order() const override { return 100; }
    void afterLateUpdate() override;

    RenderWorld() = default;
    ~RenderWorld() override;
    RenderWorld(const RenderWorld&) = delete;
    RenderWorld& operator=(const RenderWorld&) = delete;

    template <class T> void add(T* item) { addTo(listOf<T>(), item); }
    template <class T> void remove(T* item) { removeFrom(listOf<T>(), item); }

    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Light*>& lights() const { return lights_; }
    // In the order they joined, as the other lists are.
    const std::vector<MeshRenderer*>& meshRenderers() const;
    const std::vector<ParticleSystem*>& particleSystems() const { return particleSystems_; }
    const std::vector<PointLight*>& pointLights() const { return pointLights_; }

    // Enabled cameras ordered by depth (lowest first, drawn first); ties keep join order.
    std::vector<Camera*> camerasByDepth() const;

    // Said by a renderer that draws this world's frames; particles are simulated from then on.
    void markDrawn() { drawn_ = true; }
    bool drawn() const { return drawn_; }

private:
    template <class T> std::vector<T*>& listOf();
    template <class T> static void addTo(std::vector<T*>& list, T* item)
    {
        if (std::find(list.begin(), list.end(), item) == list.end()) {
            list.push_back(item);
        }
    }
    template <class T> static void removeFrom(std::vector<T*>& list, T* item)
    {
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
    }

    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    // Renderers come and go by the hundred with a tank's wreck: each knows its place here,
    // and one leaving leaves a gap that is closed up before the list is next read and at the
    // end of every frame.
    mutable std::vector<MeshRenderer*> meshRenderers_;
    mutable std::size_t meshGaps_ = 0;
    std::vector<ParticleSystem*> particleSystems_;
    std::vector<PointLight*> pointLights_;
    bool drawn_ = false;
    // Kept between frames, so stepping the particles allocates nothing.
    std::vector<ParticleSystem*> particleSnapshot_;
    struct View {
        Frustum frustum;
        std::uint32_t cullingMask = 0;
    };
    std::vector<View> views_;
};

template <> inline std::vector<Camera*>& RenderWorld::listOf<Camera>()
{
    return cameras_;
}
template <> inline std::vector<Light*>& RenderWorld::listOf<Light>()
{
    return lights_;
}
template <> void RenderWorld::add<MeshRenderer>(MeshRenderer* item);
template <> void RenderWorld::remove<MeshRenderer>(MeshRenderer* item);
template <> inline std::vector<ParticleSystem*>& RenderWorld::listOf<ParticleSystem>()
{
    return particleSystems_;
}
template <> inline std::vector<PointLight*>& RenderWorld::listOf<PointLight>()
{
    return pointLights_;
}

} // namespace tf
