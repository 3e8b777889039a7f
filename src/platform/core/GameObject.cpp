/*
 * Keeps the scene tree and its active state in step with the engine's tag and name indexes.
 * Ownership moves by unique_ptr: addChild() and setParent() put a node in its parent's list,
 * detach() takes it out. setActive() and setParent() end in updateHierarchyActive(), which updates
 * the indexes, then the components, then the children. The static searches read those indexes and
 * walk the trees where an index cannot settle the answer. The destructor, setName() and setTag()
 * also work without an Engine.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace tf {

GameObject::GameObject(std::string name, Scene& scene)
    : name_(std::move(name)), transform_(*this), scene_(&scene)
{
}

GameObject::~GameObject()
{
    // The indexes hold raw pointers to this object, so its entries must go before it does.
    if ((tagIndexed_ || nameSlot_ != kNotNamed) && Engine::exists()) {
        Engine::current().indexDeactivated(*this);
    }
    // Children go first: their components may still look up this object while they die.
    children_.clear();
    components_.clear();
}

void GameObject::setTag(std::string tag)
{
    if (tag == tag_) {
        return;
    }
    Engine* engine = Engine::exists() ? &Engine::current() : nullptr;
    // The call gets only the object, so it comes while tag_ still holds the old tag; re-adding
    // waits for the new one. setName() keeps the same order.
    if (engine) {
        engine->tagDeactivated(*this);
    }
    tag_ = std::move(tag);
    if (engine && activeInHierarchy_) {
        engine->tagActivated(*this);
    }
}

void GameObject::setName(std::string name)
{
    if (name == name_) {
        return;
    }
    Engine* engine = Engine::exists() ? &Engine::current() : nullptr;
    if (engine) {
        engine->nameDeactivated(*this);
    }
    name_ = std::move(name);
    if (engine && activeInHierarchy_) {
        engine->nameActivated(*this);
    }
}

void GameObject::setActive(bool active)
{
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    // A root has no parent to switch it off, so it counts as having an active one.
    updateHierarchyActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::updateHierarchyActive(bool parentActive)
{
    // A pending destroy forces inactive, so setActive(true) cannot wake a dying object.
    const bool nowActive = activeSelf_ && parentActive && !destroyPending_;
    // No change here means none below either, so the walk stops.
    if (nowActive == activeInHierarchy_) {
        return;
    }
    // Set before any callback runs: a nested setActive() then sees the new state, and the loops
    // below can tell when it was flipped.
    activeInHierarchy_ = nowActive;
    Engine& engine = Engine::current();
    if (nowActive) {
        engine.indexActivated(*this);
    } else {
        engine.indexDeactivated(*this);
    }
    // Index loops: callbacks may add components or children while we walk.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (activeInHierarchy_ != nowActive) {
            return; // a callback flipped us back; that call finished the job
        }
        Component& c = *components_[i];
        if (nowActive) {
            engine.activateComponent(c);
        } else {
            engine.deactivateComponent(c);
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (activeInHierarchy_ != nowActive) {
            return;
        }
        children_[i]->updateHierarchyActive(nowActive);
    }
}

GameObject& GameObject::root()
{
    GameObject* o = this;
    while (o->parent_) {
        o = o->parent_;
    }
    return *o;
}

GameObject& GameObject::addChild(std::string name)
{
    std::unique_ptr<GameObject> child = Engine::current().newObject(std::move(name), *scene_);
    child->parent_ = this;
    GameObject& ref = *child;
    children_.push_back(std::move(child));
    transform_.read(); // the new child is not stale, so neither is its parent
    Engine::current().objectCreated(ref);
    return ref;
}

std::unique_ptr<GameObject> GameObject::detach()
{
    if (!parent_) {
        return scene_->takeRoot(*this);
    }
    auto& siblings = parent_->children_;
    auto it = std::find_if(
        siblings.begin(), siblings.end(),
        [this](const std::unique_ptr<GameObject>& p) { return p.get() == this; });
    if (it == siblings.end()) {
        return nullptr;
    }
    // Moved out before the erase, which would otherwise delete this object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return owned;
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays)
{
    if (parent == parent_) {
        return;
    }
    // Starts at parent itself, so making an object its own parent is refused too.
    for (const GameObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            return; // refusing a cycle
        }
    }
    Engine::current().structureChanged();
    // The world pose is read while the old parent still counts; after detach() it could no longer
    // be worked out.
    const Vec3 worldPos = transform_.position();
    const Quat worldRot = transform_.rotation();
    std::unique_ptr<GameObject> owned = detach();
    if (!owned) {
        return;
    }
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(std::move(owned));
        // The whole subtree moves: a descendant left pointing at the old scene would outlive it.
        std::vector<GameObject*> stack{this};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            o->scene_ = parent->scene_;
            for (const auto& c : o->children_) {
                stack.push_back(c.get());
            }
        }
    } else {
        scene_->adoptRoot(std::move(owned));
    }
    // Either the local pose is refitted to keep the world pose, or it stays as it is and the world
    // pose must be worked out anew.
    if (worldPositionStays) {
        transform_.setPositionAndRotation(worldPos, worldRot);
    } else {
        transform_.markDirty();
    }
    // The new ancestors may differ in active state; nothing happens if the result is the same.
    updateHierarchyActive(parent_ ? parent_->activeInHierarchy_ : true);
}

Component& GameObject::attach(std::unique_ptr<Component> c)
{
    Component& ref = *c;
    // Bits are only added here, so the mask may name a callback whose component has since gone,
    // but misses none that was attached.
    componentCallbacks_ |= ref.callbacks_;
    components_.push_back(std::move(c));
    Engine::current().componentAttached(ref);
    return ref;
}

namespace {

// Matches a '/'-separated path against an object and its ancestors ("a/b" means b under a).
bool matchesPath(const GameObject& obj, std::string_view path)
{
    const GameObject* o = &obj;
    // Compares from the last name upwards. For "a/b" the object must be named "b"; path then
    // shrinks to "a" and the parent must be named "a". No slash is left, so it matches, whatever
    // lies above "a".
    while (true) {
        const std::size_t slash = path.rfind('/');
        const std::string_view last = slash == std::string_view::npos ? path
                                                                      : path.substr(slash + 1);
        if (!o || o->name() != last) {
            return false;
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        path = path.substr(0, slash);
        o = o->parent();
    }
}

// Visits active objects in tree order. The walk cannot be stopped early, so callers wanting the
// first match guard with !found.
template <class Fn> void forEachActive(Fn&& fn)
{
    Engine::current().forEachRoot([&](const GameObject& root) {
        root.forEachInTree(false, [&](const GameObject& o) { fn(const_cast<GameObject&>(o)); });
    });
}

} // namespace

Ref<GameObject> GameObject::find(std::string_view nameOrPath)
{
    // The index answers when one object matches; namesakes leave the tree order to a walk.
    const std::size_t slash = nameOrPath.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? nameOrPath
                                                                  : nameOrPath.substr(slash + 1);
    const Engine& engine = Engine::current();
    GameObject* only = nullptr;
    // The index knows plain names only: "a/b" fetches the objects named "b", and matchesPath()
    // checks their ancestors.
    for (GameObject* o : *engine.namedObjects(last)) {
        if (o->destroyPending_ || !engine.searched(*o) || !matchesPath(*o, nameOrPath)) {
            continue;
        }
        if (only) {
            return findByWalk(nameOrPath);
        }
        only = o;
    }
    return only ? Ref<GameObject>(*only) : Ref<GameObject>();
}

Ref<GameObject> GameObject::findByWalk(std::string_view nameOrPath)
{
    Ref<GameObject> found;
    forEachActive([&](GameObject& o) {
        if (!found && !o.destroyPending_ && matchesPath(o, nameOrPath)) {
            found = Ref<GameObject>(o);
        }
    });
    return found;
}

Ref<GameObject> GameObject::findWithTag(std::string_view tag)
{
    Ref<GameObject> found;
    // A list from the index is final, even if all in it are pending destruction; the walk is for
    // when there is no list.
    if (const std::vector<GameObject*>* list = Engine::current().taggedObjects(tag)) {
        for (GameObject* o : *list) {
            if (!o->destroyPending_) {
                return Ref<GameObject>(o);
            }
        }
        return found;
    }
    forEachActive([&](GameObject& o) {
        if (!found && !o.destroyPending_ && o.tag_ == tag) {
            found = Ref<GameObject>(o);
        }
    });
    return found;
}

void GameObject::findGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out)
{
    // clear() keeps the capacity, so a caller passing the same vector again avoids new
    // allocations.
    out.clear();
    if (const std::vector<GameObject*>* list = Engine::current().taggedObjects(tag)) {
        for (GameObject* o : *list) {
            if (!o->destroyPending_) {
                out.push_back(o);
            }
        }
        return;
    }
    forEachActive([&](GameObject& o) {
        if (!o.destroyPending_ && o.tag_ == tag) {
            out.push_back(&o);
        }
    });
}

std::vector<GameObject*> GameObject::findGameObjectsWithTag(std::string_view tag)
{
    std::vector<GameObject*> out;
    findGameObjectsWithTag(tag, out);
    return out;
}

GameObject& createObject(std::string name)
{
    return Engine::current().activeScene().createObject(std::move(name));
}

} // namespace tf
