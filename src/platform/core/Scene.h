#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"

namespace tf {

// A loaded scene: its name, build index and root objects.
class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    const GameObject::Children& rootObjects() const { return roots_; }

    // Creates an active root object in this scene.
    GameObject& createObject(std::string name);

private:
    friend class GameObject;
    friend class Engine;

    std::unique_ptr<GameObject> takeRoot(GameObject& root);
    void adoptRoot(std::unique_ptr<GameObject> root);

    std::string name_;
    int buildIndex_;
    GameObject::Children roots_;
};

// Builds a scene's content into a fresh, active Scene.
using SceneBuilder = std::function<void(Scene&)>;

// A named template: instantiate() builds a fresh tree from it, named name + "(Clone)".
// A pooled prefab's destroyed instances leave their storage to the next ones, which are built
// in it by the same build and so begin exactly as new ones (see Engine::reservePooled).
struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;
    bool pooled = false;
};

} // namespace tf
