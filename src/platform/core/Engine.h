#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Scheduler.h"

namespace tf {

// Progress of an asynchronous scene load. Progress stops at 0.9 while activation is held.
struct AsyncOperation {
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
};

// The host engine: scenes and their objects, the component lifecycle, the frame loop and the
// systems stepped with it. One Engine exists at a time; Engine::current() reaches it.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists() { return current_ != nullptr; }

    // Runs one frame of realDt seconds (see Component.h for the order of its steps); a length
    // of zero or less counts as Time::minimumDeltaTime, one above the maximum as the maximum.
    void step(double realDt);

    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }

    void registerScene(int buildIndex, std::string name, SceneBuilder build);
    // Replaces the active scene at the end of this frame.
    void loadScene(int buildIndex);
    void loadScene(std::string_view name);
    std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);
    std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name);
    int sceneCountInBuild() const { return static_cast<int>(registry_.size()); }
    // Keeps obj's root across scene loads.
    void dontDestroyOnLoad(GameObject& obj);

    // Destroys at the end of the frame, or after delay seconds of game time.
    void destroy(GameObject& obj, float delay = 0);
    void destroy(Component& component);

    GameObject& instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                            GameObject* parent = nullptr);

    void setApplicationFocus(bool focused);
    bool applicationFocused() const { return focused_; }

    template <class S> S& system();
    template <class S> S* findSystem() const;

    Scheduler& scheduler() { return scheduler_; }
    const std::vector<Component*>& components() const { return components_; }

    // Defers awake() of everything created or activated inside it until it ends, so a
    // builder can wire references first. Nestable.
    class BuildScope {
    public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };

    template <class T> Ref<T> findObjectOfType() const;
    template <class T> std::vector<T*> findObjectsOfType() const;
    void forEachRoot(const auto& fn) const;

private:
    friend class GameObject;
    friend class Component;
    friend class Scene;

    struct SceneEntry {
        std::string name;
        SceneBuilder build;
    };
    struct PendingLoad {
        int buildIndex = -1;
        std::shared_ptr<AsyncOperation> op;
    };
    struct DelayedDestroy {
        Ref<GameObject> obj;
        double due = 0;
    };

    void objectCreated(GameObject& obj);
    void componentAttached(Component& c);
    void activateComponent(Component& c);
    void deactivateComponent(Component& c);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void endBuild();

    template <void (Component::*Callback)()> void dispatch(const char* name);
    void runPendingStarts();
    void processDestroys();
    void destroyTree(GameObject& obj);
    void sweepDestroyed();
    void processSceneLoads();
    void activateScene(int buildIndex);
    void destroyAllIn(Scene& scene);
    int indexOf(std::string_view name) const;
    void forEachSystem(const auto& fn);

    inline static Engine* current_ = nullptr;

    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::map<int, SceneEntry> registry_;
    std::deque<PendingLoad> pendingLoads_;

    std::vector<Component*> components_;
    std::vector<Component*> pendingStart_;
    std::vector<Ref<Component>> deferredAwake_;
    int buildDepth_ = 0;

    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    bool needsSweep_ = false;

    Scheduler scheduler_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<EngineSystem*> systemSnapshot_;
    std::map<std::type_index, EngineSystem*> systemsByType_;
    double fixedAccumulator_ = 0;
    bool focused_ = true;
};

// Free functions in the engine's vocabulary, acting on Engine::current().
void destroy(GameObject& obj, float delay = 0);
void destroy(Component& component);
void dontDestroyOnLoad(GameObject& obj);
GameObject& instantiate(const Prefab& prefab, const Vec3& position = Vec3(0),
                        const Quat& rotation = Quat(1, 0, 0, 0), GameObject* parent = nullptr);
template <class T> Ref<T> findObjectOfType()
{
    return Engine::current().findObjectOfType<T>();
}
template <class T> std::vector<T*> findObjectsOfType()
{
    return Engine::current().findObjectsOfType<T>();
}

template <class S> S& Engine::system()
{
    if (S* s = findSystem<S>()) {
        return *s;
    }
    auto owned = std::make_unique<S>();
    S& ref = *owned;
    systemsByType_[std::type_index(typeid(S))] = owned.get();
    auto pos = systems_.begin();
    while (pos != systems_.end() && (*pos)->order() <= ref.order()) {
        ++pos;
    }
    systems_.insert(pos, std::move(owned));
    return ref;
}

template <class S> S* Engine::findSystem() const
{
    auto it = systemsByType_.find(std::type_index(typeid(S)));
    return it == systemsByType_.end() ? nullptr : static_cast<S*>(it->second);
}

template <class T> Ref<T> Engine::findObjectOfType() const
{
    for (Component* c : components_) {
        if (auto* t = dynamic_cast<T*>(c); t && !c->destroyed_ && c->owner_->activeInHierarchy()) {
            return Ref<T>(t);
        }
    }
    return {};
}

template <class T> std::vector<T*> Engine::findObjectsOfType() const
{
    std::vector<T*> out;
    for (Component* c : components_) {
        if (auto* t = dynamic_cast<T*>(c); t && !c->destroyed_ && c->owner_->activeInHierarchy()) {
            out.push_back(t);
        }
    }
    return out;
}

void Engine::forEachRoot(const auto& fn) const
{
    for (const auto& r : persistent_->rootObjects()) {
        fn(*r);
    }
    for (const auto& r : active_->rootObjects()) {
        fn(*r);
    }
}

} // namespace tf
