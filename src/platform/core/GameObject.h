#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace tf {

class Component;
enum ComponentCallbacks : std::uint8_t;
class Scene;
struct PrefabPool;

// A node of a scene: name, tag, active flag, a Transform, child objects and components.
// Owned by its parent (or, for a root, by its scene); components are owned by their object.
class GameObject final : public Object {
public:
    using Children = std::vector<std::unique_ptr<GameObject>>;
    using Components = std::vector<std::unique_ptr<Component>>;

    GameObject(std::string name, Scene& scene);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    // True when this object and all its ancestors are active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation wakes components (awake, onEnable; start on the next frame step);
    // deactivation calls onDisable and stops the timed sequences of this subtree.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const { return parent_; }
    const Children& children() const { return children_; }
    Scene& scene() const { return *scene_; }
    GameObject& root();

    // Creates an active child with an identity local pose.
    GameObject& addChild(std::string name);
    // Moves this object under parent (nullptr: a root of its scene).
    void setParent(GameObject* parent, bool worldPositionStays = true);

    template <class T, class... Args> T& addComponent(Args&&... args);
    const Components& components() const { return components_; }
    // Whether some component added here (destroyed or not) overrides that callback: a cheap
    // way for callers to skip an object that cannot answer.
    bool mayHaveCallback(ComponentCallbacks which) const
    {
        return (componentCallbacks_ & which) != 0;
    }

    template <class T> Ref<T> getComponent() const;
    template <class T> std::vector<T*> getComponents() const;
    template <class T> Ref<T> getComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T> Ref<T> getComponentInParent() const;

    // Scene-wide searches over active objects of every loaded scene. By tag they read the
    // engine's index of active tagged objects, in the order the objects became active. By name
    // the first in tree order is found, from the engine's index of active objects by name
    // (a walk of the scenes only when several match).
    static Ref<GameObject> find(std::string_view nameOrPath);
    static Ref<GameObject> findWithTag(std::string_view tag);
    static std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);
    // The same into out, whose storage is reused.
    static void findGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out);

    bool destroyPending() const { return destroyPending_; }

    // Calls fn(const GameObject&) for this object and its descendants, depth first; inactive
    // subtrees are skipped unless includeInactive.
    void forEachInTree(bool includeInactive, const auto& fn) const;

private:
    friend class Engine;
    friend class Scene;

    Component& attach(std::unique_ptr<Component> c);
    // Releases this object from its parent or scene; the caller takes ownership.
    std::unique_ptr<GameObject> detach();
    void updateHierarchyActive(bool parentActive);
    static Ref<GameObject> findByWalk(std::string_view nameOrPath);

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    bool tagIndexed_ = false; // listed in the engine's index of active tagged objects
    static constexpr std::size_t kNotNamed = static_cast<std::size_t>(-1);
    std::size_t nameSlot_ = kNotNamed; // place in the engine's list of active namesakes
    Transform transform_;
    GameObject* parent_ = nullptr;
    Scene* scene_;
    Children children_;
    Components components_;
    PrefabPool* pool_ = nullptr; // made by a pooled prefab: its storage goes back to the pool
    std::uint8_t componentCallbacks_ = 0; // every added component's callbacks together
};

// Creates an active root object in the active scene.
GameObject& createObject(std::string name);

} // namespace tf

#include "platform/core/GameObject.inl"
