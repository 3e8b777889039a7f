/*
 * Runs the frame and owns the life of scenes, objects and components. step() advances the clocks,
 * then takes fixed steps, pending starts, updates, the scheduler, late updates, destroys and scene
 * loads in that order. Destruction has stages: callbacks run and list entries are flagged, a sweep
 * erases the flagged entries, and only then is memory freed or kept in a prefab's pool. While a
 * BuildScope is open, awakes are queued, and they run when the outermost one closes. Lists, queues
 * and indexes are shared between these stages without locks, so the order of the calls matters.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <utility>

#include "platform/core/EngineLog.h"
#include "platform/core/Time.h"

namespace tf {

// A throw here leaves current_ pointing at the first engine, because the destructor does not run
// for an object whose constructor failed.
Engine::Engine()
    : active_(std::make_unique<Scene>("", -1)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1))
{
    if (current_) {
        throw std::logic_error("only one Engine may exist at a time");
    }
    current_ = this;
    Time::reset();
}

// current_ is cleared last: ~Component asks Engine::exists() and then uses the scheduler and the
// lists, so both must still be reachable while the graveyards and scenes are emptied.
Engine::~Engine()
{
    // Objects first, so components can still reach the systems while they unregister.
    destroyAllIn(*active_);
    destroyAllIn(*persistent_);
    sweepDestroyed();
    graveyard_.clear();
    componentGraveyard_.clear();
    active_.reset();
    persistent_.reset();
    systemsByType_.clear();
    // Taken from the back, so a system goes before the ones that stand ahead of it in the list.
    while (!systems_.empty()) {
        systems_.pop_back();
    }
    current_ = nullptr;
}

Engine& Engine::current()
{
    if (!current_) {
        throw std::logic_error("no Engine exists");
    }
    return *current_;
}

template <void (Component::*Callback)()>
void Engine::dispatch(const std::vector<Listed>& list, const char* name)
{
    // Components added during the pass wait for the next frame. A callback may add to the
    // list, so it is indexed afresh each time.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Read at each turn, not once for the pass: a component disabled or destroyed by an
        // earlier callback is skipped in the same pass.
        if (list[i].live) {
            Component* c = list[i].component;
            callGuarded(c, name, [c] { (c->*Callback)(); });
        }
    }
}

// The lists are sorted by attach order, because componentAttached appends with a growing number
// and erasing keeps the order. That is what lets a binary search work; inserting elsewhere or
// reordering a list would break it.
Engine::Listed* Engine::findListed(std::vector<Listed>& list, const Component& c)
{
    const auto it = std::lower_bound(
        list.begin(), list.end(), c.attachOrder_,
        [](const Listed& l, std::uint64_t order) { return l.order < order; });
    return it != list.end() && it->component == &c ? &*it : nullptr;
}

// Copies the component's state into its entries, so dispatch reads one flag instead of three. It
// must be called after a change to started_, enabledCalled_ or destroyed_, or the passes would act
// on the old state.
void Engine::relist(Component& c)
{
    const bool live = c.started_ && c.enabledCalled_ && !c.destroyed_;
    const auto set = [&](std::vector<Listed>& list, ComponentCallbacks which) {
        if (c.hasCallback(which)) {
            if (Listed* l = findListed(list, c)) {
                l->live = live;
                l->dead = c.destroyed_;
            }
        }
    };
    set(updaters_, kUpdateCallback);
    set(lateUpdaters_, kLateUpdateCallback);
    set(fixedUpdaters_, kFixedUpdateCallback);
}

// Only flags the entries and leaves them in place, since this can run while a pass is walking the
// lists. sweepDestroyed erases them later.
void Engine::markDestroyed(Component& c)
{
    structureChanged();
    c.destroyed_ = true;
    relist(c);
    if (Listed* l = findListed(components_, c)) {
        l->dead = true;
    }
    destroyedSinceSweep_.push_back(&c);
    needsSweep_ = true;
}

void Engine::forgetListed(const Component& c)
{
    const auto mine = [&c](const Listed& l) { return l.component == &c; };
    std::erase_if(components_, mine);
    std::erase_if(updaters_, mine);
    std::erase_if(lateUpdaters_, mine);
    std::erase_if(fixedUpdaters_, mine);
    std::erase(pendingStart_, &c);
    std::erase(destroyedSinceSweep_, &c);
}

// The snapshot is one shared member, so a hook must not lead back into this function: the inner
// call would refill the vector under the outer loop. A system created by a hook is first called in
// the next round.
void Engine::forEachSystem(const auto& fn)
{
    // A hook may create another system; iterate over a snapshot (kept, so a frame does not
    // allocate one).
    std::vector<EngineSystem*>& snapshot = systemSnapshot_;
    snapshot.clear();
    for (const auto& s : systems_) {
        snapshot.push_back(s.get());
    }
    for (EngineSystem* s : snapshot) {
        const FrameProfile::Scope scope(s->phase());
        callGuarded(nullptr, "system", [&] { fn(*s); });
    }
}

void Engine::step(double realDt)
{
    ++Time::frameCount_;
    // `!(x > 0)` also catches NaN.
    const double unscaled = !(realDt > 0)
                                ? Time::minimumDeltaTime
                                : std::min(realDt, static_cast<double>(Time::maximumDeltaTime));
    Time::unscaledDelta_ = unscaled;
    // Scaled time drives the game clock and the fixed steps; realtime_ takes the unscaled length.
    // With a time scale of 0 the game clock stands still while realtime_ goes on.
    Time::delta_ = unscaled * Time::timeScale_;
    Time::time_ += Time::delta_;
    Time::realtime_ += unscaled;
    forEachSystem([](EngineSystem& s) { s.beginFrame(); });

    fixedAccumulator_ += Time::delta_;
    const double fixedDt = Time::fixedDelta_;
    // Whole fixed steps are paid out of the accumulator and the rest carries over: with 0.05
    // gathered and a step of 0.02 two steps run and 0.01 stays. The 1e-7 lets a sum that rounding
    // left just short of a step still count, at the price of a tiny negative rest. A step length
    // of 0 or less runs none.
    while (fixedDt > 0 && fixedAccumulator_ >= fixedDt - 1e-7) {
        fixedAccumulator_ -= fixedDt;
        Time::fixedTime_ += fixedDt;
        Time::inFixedStep_ = true;
        dispatch<&Component::fixedUpdate>(fixedUpdaters_, "fixedUpdate");
        forEachSystem([&](EngineSystem& s) { s.fixedStep(static_cast<float>(fixedDt)); });
        Time::inFixedStep_ = false;
    }

    // Before the update pass, so a component started now also gets its first update in this frame.
    runPendingStarts();
    dispatch<&Component::update>(updaters_, "update");
    forEachSystem([](EngineSystem& s) { s.afterUpdate(); });

    scheduler_.run();

    dispatch<&Component::lateUpdate>(lateUpdaters_, "lateUpdate");
    forEachSystem([](EngineSystem& s) { s.afterLateUpdate(); });

    processDestroys();
    processSceneLoads();
    forEachSystem([](EngineSystem& s) { s.endFrame(); });
}

void Engine::runPendingStarts()
{
    // Starts may enable more components; those wait in pendingStart_ for the next frame.
    std::vector<Component*>& batch = startBatch_;
    batch.swap(pendingStart_);
    for (Component* c : batch) {
        // Cleared before the checks, so a component that was disabled while it waited can be
        // queued again when it is next enabled.
        c->startQueued_ = false;
        if (c->destroyed_ || c->started_ || !c->enabledCalled_) {
            continue;
        }
        // Set before the call, so a start() that throws is not tried again, and relist then sees
        // the component as started.
        c->started_ = true;
        relist(*c);
        callGuarded(c, "start", [c] { c->start(); });
    }
    batch.clear();
}

bool Engine::liveAndActive(const Component& c)
{
    return !c.destroyed_ && c.owner_->activeInHierarchy_;
}

void Engine::listComponent(Component& c)
{
    // typeid of a reference to a polymorphic object gives its dynamic type, so each list holds
    // components of exactly one class.
    std::unique_ptr<TypeList>& slot = typeLists_[std::type_index(typeid(c))];
    if (!slot) {
        slot = std::make_unique<TypeList>();
    }
    if (slot->members.empty()) {
        // A new list, or one that emptied before a query was prepared and so could not be told
        // apart then: the queries learn of it now.
        for (TypeQuery& q : typeQueries_) {
            if (q.isA && q.isA(c) &&
                std::find(q.lists.begin(), q.lists.end(), slot.get()) == q.lists.end()) {
                q.lists.push_back(slot.get());
            }
        }
    }
    slot->members.push_back(&c);
    // The list lives behind a unique_ptr in the map, so this address stays good when further types
    // are added.
    c.typeList_ = &slot->members;
}

void Engine::unlistComponent(Component& c)
{
    if (c.typeList_) {
        std::erase(*c.typeList_, &c);
        c.typeList_ = nullptr;
    }
}

// Gathers the type lists whose members pass isA. Testing the first member is enough, because a
// list holds a single class. An empty list has no member to test and is passed over; listComponent
// adds it when it gets a member again.
const Engine::TypeQuery& Engine::prepareQuery(std::size_t id, bool (*isA)(const Component&)) const
{
    if (id >= typeQueries_.size()) {
        typeQueries_.resize(id + 1);
    }
    TypeQuery& q = typeQueries_[id];
    q.isA = isA;
    q.lists.clear();
    for (const auto& [type, list] : typeLists_) {
        if (!list->members.empty() && isA(*list->members.front())) {
            q.lists.push_back(list.get());
        }
    }
    return q;
}

void Engine::objectCreated(GameObject& obj)
{
    structureChanged();
    const GameObject* p = obj.parent();
    // Active only if its own flag and its parent's state both allow it; a root depends on its own
    // flag alone.
    obj.activeInHierarchy_ = obj.activeSelf_ && (p ? p->activeInHierarchy_ : true);
    if (obj.activeInHierarchy_) {
        indexActivated(obj);
    }
}

namespace {
// Most objects carry it and nobody looks them up by it: not indexed, searched for by a walk.
constexpr std::string_view untagged = "Untagged";
} // namespace

void Engine::tagActivated(GameObject& obj)
{
    // tagIndexed_ keeps an object from being listed twice when it is activated again.
    if (!obj.tagIndexed_ && obj.tag_ != untagged) {
        tagged_[obj.tag_].push_back(&obj);
        obj.tagIndexed_ = true;
    }
}

// The entry is looked up under the current tag, so an indexed object must be taken out here before
// tag_ changes.
void Engine::tagDeactivated(GameObject& obj)
{
    if (obj.tagIndexed_) {
        if (const auto it = tagged_.find(obj.tag_); it != tagged_.end()) {
            std::erase(it->second, &obj);
        }
        obj.tagIndexed_ = false;
    }
}

void Engine::nameActivated(GameObject& obj)
{
    if (obj.nameSlot_ == GameObject::kNotNamed) {
        std::vector<GameObject*>& list = named_.try_emplace(obj.name_).first->second;
        if (list.size() == list.capacity()) {
            // Room for a few namesakes at once: effects and shells share their names.
            list.reserve(std::max<std::size_t>(8, 2 * list.capacity()));
        }
        obj.nameSlot_ = list.size();
        list.push_back(&obj);
    }
}

// The name must still be the one the object was indexed under, since the result of find is used
// unchecked. With A, B and C in slots 0, 1 and 2, removing A leaves C in 0 and B in 1, so the
// order among namesakes is not kept.
void Engine::nameDeactivated(GameObject& obj)
{
    if (obj.nameSlot_ == GameObject::kNotNamed) {
        return;
    }
    // The last one takes its slot: no search, whatever the number of namesakes.
    std::vector<GameObject*>& list = named_.find(obj.name_)->second;
    GameObject* last = list.back();
    list[obj.nameSlot_] = last;
    last->nameSlot_ = obj.nameSlot_;
    list.pop_back();
    // Must come after the slot update above: when obj is itself the last one, last and obj are the
    // same object, and the mark would be overwritten.
    obj.nameSlot_ = GameObject::kNotNamed;
}

void Engine::indexActivated(GameObject& obj)
{
    structureChanged();
    tagActivated(obj);
    nameActivated(obj);
}

void Engine::indexDeactivated(GameObject& obj)
{
    structureChanged();
    tagDeactivated(obj);
    nameDeactivated(obj);
}

// Gives an empty list rather than null for an unknown name, unlike taggedObjects, where null has a
// meaning of its own.
const std::vector<GameObject*>* Engine::namedObjects(std::string_view name) const
{
    static const std::vector<GameObject*> none;
    const auto it = named_.find(name);
    return it == named_.end() ? &none : &it->second;
}

const std::vector<GameObject*>* Engine::taggedObjects(std::string_view tag) const
{
    static const std::vector<GameObject*> none;
    if (tag == untagged) {
        // Null tells the caller that this tag is not indexed and needs a walk; an indexed tag
        // nobody carries gives the empty list instead.
        return nullptr;
    }
    const auto it = tagged_.find(tag);
    return it == tagged_.end() ? &none : &it->second;
}

// The component is entered in the lists before it is activated, because enabling it calls relist,
// which can only mark entries that are already there.
void Engine::componentAttached(Component& c)
{
    structureChanged();
    c.attachOrder_ = nextAttachOrder_++;
    const Listed listed{&c, c.attachOrder_};
    components_.push_back(listed);
    if (c.hasCallback(kUpdateCallback)) {
        updaters_.push_back(listed);
    }
    if (c.hasCallback(kLateUpdateCallback)) {
        lateUpdaters_.push_back(listed);
    }
    if (c.hasCallback(kFixedUpdateCallback)) {
        fixedUpdaters_.push_back(listed);
    }
    listComponent(c);
    if (c.owner_->activeInHierarchy_) {
        activateComponent(c);
    }
}

// Brings a component of an active object to life: awake once, then onEnable if it is enabled. A
// component may be queued twice during one build; the second turn finds awoken_ and enabledCalled_
// set and does nothing more.
void Engine::activateComponent(Component& c)
{
    if (c.destroyed_) {
        return;
    }
    if (!c.awoken_) {
        if (buildDepth_ > 0) {
            deferredAwake_.emplace_back(&c);
            return;
        }
        // Set before the call, so an awake() that leads back here does not run a second time.
        c.awoken_ = true;
        callGuarded(&c, "awake", [&c] { c.awake(); });
    }
    // Checked afresh, since awake() may have disabled or destroyed the component or deactivated
    // its object.
    if (c.enabled_ && c.owner_->activeInHierarchy_ && !c.destroyed_) {
        enableComponent(c);
    }
}

// Used when the object goes inactive. Disabling alone leaves the timed sequences running, so they
// are stopped here as well.
void Engine::deactivateComponent(Component& c)
{
    disableComponent(c);
    scheduler_.stopAll(c);
}

void Engine::enableComponent(Component& c)
{
    if (c.enabledCalled_) {
        return;
    }
    // Set before onEnable so that a nested call returns at once. If onEnable disables the
    // component again, it is still queued below, and runPendingStarts passes over it.
    c.enabledCalled_ = true;
    structureChanged();
    relist(c);
    callGuarded(&c, "onEnable", [&c] { c.onEnable(); });
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStart_.push_back(&c);
    }
}

void Engine::disableComponent(Component& c)
{
    if (!c.enabledCalled_) {
        return;
    }
    c.enabledCalled_ = false;
    structureChanged();
    relist(c);
    callGuarded(&c, "onDisable", [&c] { c.onDisable(); });
}

Engine::BuildScope::BuildScope()
{
    ++Engine::current().buildDepth_;
}

Engine::BuildScope::~BuildScope()
{
    // Not current(): a destructor must not throw, and without an engine there is nothing to wake.
    Engine* e = current_;
    // Scopes nest: a prefab instantiated within a scene's build only lowers the depth, and the
    // awakes wait for the outermost scope.
    if (e && --e->buildDepth_ == 0) {
        e->endBuild();
    }
}

void Engine::endBuild()
{
    // Awakes may create more objects; those are handled at once (depth is 0 now). The batch's
    // storage is handed back, so the next build's list needs none.
    std::vector<Ref<Component>> batch = std::move(awakeSpare_);
    batch.clear();
    batch.swap(deferredAwake_);
    // The components may have died or their objects gone inactive since they were queued. An
    // inactive one is dropped from the batch and gets its awake when its object is activated.
    for (const Ref<Component>& r : batch) {
        if (Component* c = r.get(); c && c->owner_->activeInHierarchy_) {
            activateComponent(*c);
        }
    }
    batch.clear();
    // An awake that builds something runs this function again and may already have left a spare;
    // the roomier of the two is kept.
    if (batch.capacity() > awakeSpare_.capacity()) {
        awakeSpare_ = std::move(batch);
    }
}

void Engine::destroy(GameObject& obj, float delay)
{
    if (delay > 0) {
        // The due time is on the game clock, so it stretches with the time scale. The Ref lets the
        // object end earlier by other means without leaving a stale pointer.
        delayedDestroys_.push_back({Ref<GameObject>(obj), Time::timeAsDouble() + delay});
        return;
    }
    // The flag keeps an object that is destroyed several times in one frame from being queued more
    // than once.
    if (!obj.destroyPending_) {
        structureChanged();
        obj.destroyPending_ = true;
        destroyQueue_.emplace_back(&obj);
    }
}

void Engine::destroy(Component& component)
{
    componentDestroyQueue_.emplace_back(&component);
}

// Runs the last callbacks of an object and all below it and flags them as dead, but frees nothing:
// callers move the object to the graveyard or a pool afterwards. The loops index and read the size
// each time, because a callback may add children or components, and these are then torn down too.
void Engine::destroyTree(GameObject& obj)
{
    // Children first: their callbacks may still look at the parent.
    for (std::size_t i = 0; i < obj.children_.size(); ++i) {
        destroyTree(*obj.children_[i]);
    }
    obj.destroyPending_ = true;
    for (std::size_t i = 0; i < obj.components_.size(); ++i) {
        Component& c = *obj.components_[i];
        if (c.destroyed_) {
            continue;
        }
        disableComponent(c);
        scheduler_.forget(c);
        // onDestroy pairs with awake, so a component that never woke gets neither.
        if (c.awoken_) {
            callGuarded(&c, "onDestroy", [&c] { c.onDestroy(); });
        }
        markDestroyed(c);
    }
    obj.activeInHierarchy_ = false;
    indexDeactivated(obj);
    needsSweep_ = true;
}

void Engine::sweepDestroyed()
{
    if (!needsSweep_) {
        return;
    }
    // Each type's list is swept once, however many of its kind died: a scene's teardown
    // erasing them one by one cost a search of the list each.
    std::vector<std::vector<Component*>*>& lists = sweptTypeLists_;
    lists.clear();
    for (Component* c : destroyedSinceSweep_) {
        if (c->typeList_) {
            lists.push_back(c->typeList_);
            // Cleared so that ~Component does not search the list again for an entry that is about
            // to be erased.
            c->typeList_ = nullptr;
        }
    }
    // Many dead components share a list; sorting puts equal pointers side by side so that unique
    // leaves each list once.
    std::sort(lists.begin(), lists.end());
    lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
    for (std::vector<Component*>* list : lists) {
        std::erase_if(*list, [](const Component* c) { return c->destroyed_; });
    }
    destroyedSinceSweep_.clear();
    const auto dead = [](const Listed& l) { return l.dead; };
    std::erase_if(components_, dead);
    std::erase_if(updaters_, dead);
    std::erase_if(lateUpdaters_, dead);
    std::erase_if(fixedUpdaters_, dead);
    std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; });
    needsSweep_ = false;
}

void Engine::processDestroys()
{
    const double now = Time::timeAsDouble();
    for (auto& d : delayedDestroys_) {
        // The small margin lets a time that rounding left just short of the due moment count in
        // this frame.
        if (d.due <= now + 1e-9) {
            if (GameObject* o = d.obj.get()) {
                destroy(*o);
            }
            // An empty Ref marks the entry for the erase below, which also drops entries whose
            // object has already ended.
            d.obj.reset();
        }
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.obj; });

    // Callbacks of destroyed objects may destroy more; repeat until quiet.
    for (int round = 0; round < 64 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty());
         ++round) {
        std::vector<Ref<Component>>& comps = componentDestroyBatch_;
        comps.clear();
        // Swapped out before the loop, so a destroy requested by a callback lands in the emptied
        // queue and not in the vector being walked.
        comps.swap(componentDestroyQueue_);
        for (const Ref<Component>& r : comps) {
            Component* c = r.get();
            if (!c || c->destroyed_) {
                continue;
            }
            disableComponent(*c);
            scheduler_.forget(*c);
            if (c->awoken_) {
                callGuarded(c, "onDestroy", [c] { c->onDestroy(); });
            }
            markDestroyed(*c);
            auto& list = c->owner_->components_;
            auto it = std::find_if(
                list.begin(), list.end(),
                [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
            if (it != list.end()) {
                // Ownership moves to the graveyard, so the component is off its object at once but
                // its memory lasts until the lists have been swept.
                componentGraveyard_.push_back(std::move(*it));
                list.erase(it);
            }
        }
        std::vector<Ref<GameObject>>& objs = destroyBatch_;
        objs.clear();
        objs.swap(destroyQueue_);
        for (const Ref<GameObject>& r : objs) {
            GameObject* o = r.get();
            if (!o) {
                continue;
            }
            destroyTree(*o);
            std::unique_ptr<GameObject> owned = o->detach();
            if (owned) {
                graveyard_.push_back(std::move(owned));
            }
        }
    }
    // The sweep reads destroyed_ through the listed pointers, so it must come before the
    // graveyards free those components.
    sweepDestroyed();
    endGraveyard();
    componentGraveyard_.clear();
}

void Engine::endGraveyard()
{
    // In the order clear() would end them.
    for (std::unique_ptr<GameObject>& dead : graveyard_) {
        if (dead->pool_) {
            keep(*dead);
            // keep() has already run the destructor and handed the storage to the pool, so the
            // pointer is let go without a delete.
            static_cast<void>(dead.release());
        } else {
            dead.reset();
        }
    }
    graveyard_.clear();
}

// Ends a pooled object but keeps its memory: destructors run in place, and the raw storage goes to
// the pool for newObjectIn and keptStorage to build in again. Each child goes back to its own
// pool; children without one, and components not marked keepable, are deleted. The object must
// already be detached and its components swept from the lists.
void Engine::keep(GameObject& obj)
{
    PrefabPool& pool = *obj.pool_;
    // ~GameObject's order: the indexes, the children (still listed while they end), then the
    // components; the object itself last.
    if (obj.tagIndexed_ || obj.nameSlot_ != GameObject::kNotNamed) {
        indexDeactivated(obj);
    }
    for (std::unique_ptr<GameObject>& child : obj.children_) {
        if (child->pool_) {
            keep(*child);
        } else {
            delete child.get();
        }
    }
    // These pointers now lead to ended objects. They are released so that clearing the vector does
    // not delete them a second time; the components below are treated likewise.
    for (std::unique_ptr<GameObject>& child : obj.children_) {
        static_cast<void>(child.release());
    }
    for (std::unique_ptr<Component>& part : obj.components_) {
        Component* c = part.get();
        if (c->keepable_) {
            const std::type_index type(typeid(*c));
            std::destroy_at(c);
            pool.components.push_back({type, c});
        } else {
            delete c;
        }
    }
    for (std::unique_ptr<Component>& part : obj.components_) {
        static_cast<void>(part.release());
    }
    PrefabPool::ObjectRoom room;
    room.storage = &obj;
    // Moving the vectors and the name out keeps their capacity, so the next object built here need
    // not allocate for them.
    room.children = std::move(obj.children_);
    room.children.clear();
    room.components = std::move(obj.components_);
    room.components.clear();
    room.name = std::move(obj.name_);
    std::destroy_at(&obj);
    pool.objects.push_back(std::move(room));
}

// Pools are matched by the prefab's address, so a copy of a prefab gets a pool of its own.
PrefabPool& Engine::poolFor(const Prefab& prefab)
{
    for (const std::unique_ptr<PrefabPool>& pool : pools_) {
        if (pool->prefab == &prefab) {
            return *pool;
        }
    }
    pools_.push_back(std::make_unique<PrefabPool>(prefab));
    return *pools_.back();
}

// building_ is null outside a pooled prefab's build, and the object then comes from the heap with
// no pool. Otherwise a kept room is tried first, and a new object is made if none is given.
std::unique_ptr<GameObject> Engine::newObject(std::string name, Scene& scene)
{
    PrefabPool* pool = building_;
    std::unique_ptr<GameObject> obj;
    if (PrefabPool::ObjectRoom room; pool && pool->takeObject(room, name.size())) {
        obj = newObjectIn(room, name, scene);
    } else {
        obj = std::make_unique<GameObject>(std::move(name), scene);
    }
    obj->pool_ = pool;
    builtObjects_ += pool ? 1 : 0;
    return obj;
}

std::unique_ptr<GameObject> Engine::newObjectIn(PrefabPool::ObjectRoom& room, std::string_view name,
                                                Scene& scene)
{
    room.name.assign(name);
    auto* obj = std::construct_at(static_cast<GameObject*>(room.storage), std::move(room.name),
                                  scene);
    // Both vectors were emptied by keep(); only their capacity is handed on.
    obj->children_ = std::move(room.children);
    obj->components_ = std::move(room.components);
    return std::unique_ptr<GameObject>(obj);
}

void Engine::reservePooled(const Prefab& prefab, int count)
{
    if (!prefab.pooled || count <= 0) {
        return;
    }
    PrefabPool& pool = poolFor(prefab);
    // Requests add up until a scene is activated: asking for 3 and later for 2 builds 5 instances
    // in the second call.
    pool.wanted += count;
    BuildScope scope; // nothing built here wakes
    // As many as are wanted, alive at once, so the engine's lists grow to hold them now rather
    // than in play; kept rooms are used first.
    std::vector<GameObject*> made;
    while (static_cast<int>(made.size()) < pool.wanted) {
        made.push_back(&instantiate(prefab, Vec3(0), Quat(1, 0, 0, 0)));
    }
    // The name index too, for their parts that start inactive.
    std::map<std::string, std::size_t> inactive;
    for (GameObject* root : made) {
        root->forEachInTree(true, [&inactive](const GameObject& o) {
            inactive[o.name_] += o.nameSlot_ == GameObject::kNotNamed ? 1 : 0;
        });
    }
    for (const auto& [name, extra] : inactive) {
        std::vector<GameObject*>& namesakes = named_.try_emplace(name).first->second;
        namesakes.reserve(namesakes.size() + extra);
    }
    // The scope is still open, so nothing here has woken, and destroyTree therefore runs no
    // onDisable or onDestroy. The awakes still queued are skipped when it closes, since their
    // components are gone by then.
    for (GameObject* root : made) {
        destroyTree(*root);
    }
    sweepDestroyed();
    for (GameObject* root : made) {
        keep(*root->detach().release());
    }
    pool.evenOut();
}

namespace detail {

void* keptStorage(const std::type_info& type)
{
    PrefabPool* pool = Engine::exists() ? Engine::current().building_ : nullptr;
    return pool ? pool->takeComponent(std::type_index(type)) : nullptr;
}

// May only be called while a pooled prefab is being built: building_ is used without a test.
void returnStorage(const std::type_info& type, void* storage) noexcept
{
    Engine::current().building_->components.push_back({std::type_index(type), storage});
}

} // namespace detail

// Roots are walked by index because an onDestroy may add another, which is then torn down as well.
// The objects stay in the graveyard until the caller has swept the lists and clears it.
void Engine::destroyAllIn(Scene& scene)
{
    for (std::size_t i = 0; i < scene.roots_.size(); ++i) {
        destroyTree(*scene.roots_[i]);
    }
    for (auto& r : scene.roots_) {
        graveyard_.push_back(std::move(r));
    }
    scene.roots_.clear();
}

void Engine::registerScene(int buildIndex, std::string name, SceneBuilder build)
{
    registry_[buildIndex] = {std::move(name), std::move(build)};
}

int Engine::indexOf(std::string_view name) const
{
    for (const auto& [index, entry] : registry_) {
        if (entry.name == name) {
            return index;
        }
    }
    throw std::invalid_argument("no scene named '" + std::string(name) + "' is registered");
}

void Engine::loadScene(int buildIndex)
{
    loadSceneAsync(buildIndex);
}

void Engine::loadScene(std::string_view name)
{
    loadScene(indexOf(name));
}

std::shared_ptr<AsyncOperation> Engine::loadSceneAsync(int buildIndex)
{
    // Refused at the request, so that activateScene does not find out about an unknown index after
    // the old scene is gone.
    if (!registry_.count(buildIndex)) {
        throw std::invalid_argument("no scene with build index " + std::to_string(buildIndex));
    }
    auto op = std::make_shared<AsyncOperation>();
    pendingLoads_.push_back({buildIndex, op});
    return op;
}

std::shared_ptr<AsyncOperation> Engine::loadSceneAsync(std::string_view name)
{
    return loadSceneAsync(indexOf(name));
}

void Engine::processSceneLoads()
{
    if (pendingLoads_.empty()) {
        return;
    }
    PendingLoad& load = pendingLoads_.front();
    load.op->progress = 0.9f;
    // Held at 0.9 until activation is allowed. Only the front load is looked at, so one that is
    // held back also holds those behind it, and at most one scene is activated per frame.
    if (!load.op->allowSceneActivation) {
        return;
    }
    // Copied before the pop, which ends the entry that load refers to; building the scene may also
    // queue further loads.
    const PendingLoad taken = load;
    pendingLoads_.pop_front();
    activateScene(taken.buildIndex);
    taken.op->progress = 1.0f;
    taken.op->isDone = true;
}

void Engine::activateScene(int buildIndex)
{
    destroyAllIn(*active_);
    sweepDestroyed();
    // clear() deletes pooled objects as well, instead of returning their storage to the pools as
    // endGraveyard would.
    graveyard_.clear();
    for (const std::unique_ptr<PrefabPool>& pool : pools_) {
        pool->wanted = 0;
    }
    const SceneEntry& entry = registry_.at(buildIndex);
    active_ = std::make_unique<Scene>(entry.name, buildIndex);
    BuildScope scope;
    callGuarded(nullptr, "build scene " + entry.name, [&] { entry.build(*active_); });
}

void Engine::dontDestroyOnLoad(GameObject& obj)
{
    // Only roots belong to a scene's list, so calling this on a child moves the whole tree it is
    // part of.
    GameObject& root = obj.root();
    if (&root.scene() == persistent_.get()) {
        return;
    }
    std::unique_ptr<GameObject> owned = root.scene_->takeRoot(root);
    if (owned) {
        persistent_->adoptRoot(std::move(owned));
    }
}

namespace {
constexpr std::string_view kCloneSuffix = "(Clone)";
} // namespace

GameObject& Engine::instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                                GameObject* parent)
{
    // Declared before building, so it closes after it: by the time awakes run, building_ is back
    // to its outer value and objects they create do not draw on this prefab's pool.
    BuildScope scope;
    PrefabPool* pool = prefab.pooled ? &poolFor(prefab) : nullptr;
    struct Building {
        Engine& engine;
        PrefabPool* outer;
        int outerCount;
        ~Building()
        {
            engine.building_ = outer;
            engine.builtObjects_ = outerCount;
        }
    } building{*this, std::exchange(building_, pool), std::exchange(builtObjects_, 0)};
    GameObject* made = nullptr;
    if (PrefabPool::ObjectRoom room;
        pool && parent == nullptr &&
        pool->takeObject(room, prefab.name.size() + kCloneSuffix.size())) {
        // The clone's name is written into the kept name's room.
        room.name.assign(prefab.name).append(kCloneSuffix);
        std::string_view name = room.name;
        std::unique_ptr<GameObject> obj = newObjectIn(room, name, *active_);
        obj->pool_ = pool;
        ++builtObjects_;
        made = obj.get();
        active_->roots_.push_back(std::move(obj));
        objectCreated(*made);
    }
    GameObject& root = made     ? *made
                       : parent ? parent->addChild(prefab.name + "(Clone)")
                                : active_->createObject(prefab.name + "(Clone)");
    if (prefab.build) {
        prefab.build(root);
    }
    // Learned from the first pooled build. Objects of prefabs nested in it are not counted,
    // because each instantiate starts its own count.
    if (pool && pool->objectsPerInstance == 0) {
        pool->objectsPerInstance = builtObjects_;
    }
    // Set after the build, so it replaces a placement the builder gave the root, and still before
    // the awakes, which see the final position.
    root.transform().setPositionAndRotation(position, rotation);
    return root;
}

void Engine::setApplicationFocus(bool focused)
{
    focused_ = focused;
    // Components added by a callback lie beyond this count and are not told of this change.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (components_[i].dead) {
            continue;
        }
        Component* c = components_[i].component;
        if (c->enabledCalled_ && !c->destroyed_) {
            callGuarded(c, "onApplicationFocus", [c, focused] { c->onApplicationFocus(focused); });
        }
    }
}

void destroy(GameObject& obj, float delay)
{
    Engine::current().destroy(obj, delay);
}

void destroy(Component& component)
{
    Engine::current().destroy(component);
}

void dontDestroyOnLoad(GameObject& obj)
{
    Engine::current().dontDestroyOnLoad(obj);
}

GameObject& instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                        GameObject* parent)
{
    return Engine::current().instantiate(prefab, position, rotation, parent);
}

} // namespace tf
