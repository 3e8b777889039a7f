#pragma once

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/PrefabPool.h"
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
    // Makes room in a pooled prefab's pool for count more of its instances alive at once in this
    // scene, building and ending them now, so instances made in play take nothing from the heap.
    // Nothing built here wakes. The rooms stay for later scenes.
    void reservePooled(const Prefab& prefab, int count);

    // A new object, in the storage a pooled prefab's pool kept while one is being built.
    std::unique_ptr<GameObject> newObject(std::string name, Scene& scene);

    void setApplicationFocus(bool focused);
    bool applicationFocused() const { return focused_; }

    // Changes whenever an object is made, activated, deactivated, re-parented or marked for
    // destruction, or a component is added, enabled, disabled or destroyed: what mirrors or
    // searches the scene looks again at everything only then.
    std::uint64_t structureVersion() const { return structureVersion_; }
    void structureChanged() { ++structureVersion_; }

    template <class S> S& system();
    template <class S> S* findSystem() const;

    Scheduler& scheduler() { return scheduler_; }

    // Defers awake() of everything created or activated inside it until it ends, so a
    // builder can wire references first. Nestable.
    class BuildScope {
    public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };

    // Components of type T (or derived from it) on active objects, in the order they were
    // attached. Served from lists kept per type, so a lookup looks only at Ts.
    template <class T> Ref<T> findObjectOfType() const;
    template <class T> std::vector<T*> findObjectsOfType() const;
    // The same into out, whose storage is reused: a per-frame lookup that allocates nothing.
    template <class T> void findObjectsOfType(std::vector<T*>& out) const;
    void forEachRoot(const auto& fn) const;

    // Active objects carrying tag, in the order they became active (see GameObject::findWithTag).
    const std::vector<GameObject*>* taggedObjects(std::string_view tag) const;
    // Active objects named name, in no particular order (see GameObject::find).
    const std::vector<GameObject*>* namedObjects(std::string_view name) const;
    // Whether obj's tree belongs to a scene the searches walk.
    bool searched(const GameObject& obj) const
    {
        return obj.scene_ == active_.get() || obj.scene_ == persistent_.get();
    }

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

    // One component in a list kept in attach order (so found again by a binary search), with
    // the state a pass over the list needs: it reads this array, not the scattered components.
    struct Listed {
        Component* component = nullptr;
        std::uint64_t order = 0;
        bool live = false; // started, enabled and active, not destroyed: its callbacks run
        bool dead = false; // destroyed; leaves the list at the sweep
    };

    // Components of one most-derived type, in attach order; destroyed ones leave at the sweep.
    struct TypeList {
        std::vector<Component*> members;
    };
    // For one type asked for: the lists whose components are of it.
    struct TypeQuery {
        bool (*isA)(const Component&) = nullptr;
        std::vector<const TypeList*> lists;
    };
    struct TagHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const
        {
            return std::hash<std::string_view>{}(s);
        }
    };

    template <class T> const TypeQuery& typeQuery() const;
    template <class T> static std::size_t queryId()
    {
        static const std::size_t id = nextQueryId_++;
        return id;
    }
    const TypeQuery& prepareQuery(std::size_t id, bool (*isA)(const Component&)) const;
    void listComponent(Component& c);
    void unlistComponent(Component& c);
    static bool liveAndActive(const Component& c);
    void tagActivated(GameObject& obj);
    void tagDeactivated(GameObject& obj);
    void nameActivated(GameObject& obj);
    void nameDeactivated(GameObject& obj);
    // Both indexes, as obj becomes active or inactive.
    void indexActivated(GameObject& obj);
    void indexDeactivated(GameObject& obj);

    void objectCreated(GameObject& obj);
    void componentAttached(Component& c);
    void activateComponent(Component& c);
    void deactivateComponent(Component& c);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void endBuild();

    template <void (Component::*Callback)()>
    void dispatch(const std::vector<Listed>& list, const char* name);
    static Listed* findListed(std::vector<Listed>& list, const Component& c);
    // Brings the lists' copy of c's state up to date after a flag of it changed.
    void relist(Component& c);
    void markDestroyed(Component& c);
    void forgetListed(const Component& c);
    void runPendingStarts();
    void processDestroys();
    void destroyTree(GameObject& obj);
    // Ends an object of a pooled prefab's instance as its destructor would, in the same order,
    // and keeps its storage (and its descendants') in the pool.
    void keep(GameObject& obj);
    void endGraveyard();
    PrefabPool& poolFor(const Prefab& prefab);
    std::unique_ptr<GameObject> newObjectIn(PrefabPool::ObjectRoom& room, std::string_view name,
                                            Scene& scene);
    friend void* detail::keptStorage(const std::type_info& type);
    friend void detail::returnStorage(const std::type_info& type, void* storage) noexcept;
    void sweepDestroyed();
    void processSceneLoads();
    void activateScene(int buildIndex);
    void destroyAllIn(Scene& scene);
    int indexOf(std::string_view name) const;
    void forEachSystem(const auto& fn);

    inline static Engine* current_ = nullptr;
    inline static std::size_t nextQueryId_ = 0;

    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::map<int, SceneEntry> registry_;
    std::deque<PendingLoad> pendingLoads_;

    std::vector<Listed> components_;
    // The components whose class has the callback, in attach order.
    std::vector<Listed> updaters_;
    std::vector<Listed> lateUpdaters_;
    std::vector<Listed> fixedUpdaters_;
    std::vector<Component*> destroyedSinceSweep_;
    std::vector<std::vector<Component*>*> sweptTypeLists_; // storage kept between sweeps
    std::unordered_map<std::type_index, std::unique_ptr<TypeList>> typeLists_;
    mutable std::vector<TypeQuery> typeQueries_; // by queryId
    std::uint64_t nextAttachOrder_ = 1;
    std::uint64_t structureVersion_ = 1;
    std::unordered_map<std::string, std::vector<GameObject*>, TagHash, std::equal_to<>> tagged_;
    // Emptied lists stay, with their storage: names come back with every spawn.
    std::unordered_map<std::string, std::vector<GameObject*>, TagHash, std::equal_to<>> named_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> startBatch_; // kept with their storage, as the other batches
    std::vector<Ref<Component>> deferredAwake_;
    std::vector<Ref<Component>> awakeSpare_; // a batch's storage, kept for the next build
    int buildDepth_ = 0;

    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<Ref<GameObject>> destroyBatch_;
    std::vector<Ref<Component>> componentDestroyBatch_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    bool needsSweep_ = false;

    std::vector<std::unique_ptr<PrefabPool>> pools_;
    PrefabPool* building_ = nullptr; // the pooled prefab whose instance is being built
    int builtObjects_ = 0;           // objects made for it so far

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
template <class T> void findObjectsOfType(std::vector<T*>& out)
{
    Engine::current().findObjectsOfType(out);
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

template <class T> const Engine::TypeQuery& Engine::typeQuery() const
{
    const std::size_t id = queryId<T>();
    if (id < typeQueries_.size() && typeQueries_[id].isA) {
        return typeQueries_[id];
    }
    return prepareQuery(id,
                        [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
}

template <class T> Ref<T> Engine::findObjectOfType() const
{
    Component* first = nullptr;
    for (const TypeList* list : typeQuery<T>().lists) {
        for (Component* c : list->members) {
            if (liveAndActive(*c)) {
                if (!first || c->attachOrder_ < first->attachOrder_) {
                    first = c;
                }
                break;
            }
        }
    }
    return first ? Ref<T>(static_cast<T*>(first)) : Ref<T>();
}

template <class T> void Engine::findObjectsOfType(std::vector<T*>& out) const
{
    out.clear();
    const TypeQuery& q = typeQuery<T>();
    for (const TypeList* list : q.lists) {
        for (Component* c : list->members) {
            if (liveAndActive(*c)) {
                out.push_back(static_cast<T*>(c));
            }
        }
    }
    if (q.lists.size() > 1) {
        std::sort(out.begin(), out.end(), [](const T* a, const T* b) {
            return static_cast<const Component*>(a)->attachOrder_ <
                   static_cast<const Component*>(b)->attachOrder_;
        });
    }
}

template <class T> std::vector<T*> Engine::findObjectsOfType() const
{
    std::vector<T*> out;
    findObjectsOfType(out);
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
