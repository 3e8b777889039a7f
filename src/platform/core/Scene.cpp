/*
 * Owns a scene's root objects and moves whole trees in and out of it. takeRoot() gives up
 * ownership and adoptRoot() accepts it, updating the scene pointer throughout the tree.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace tf {

Scene::~Scene() = default;

GameObject& Scene::createObject(std::string name)
{
    std::unique_ptr<GameObject> obj = Engine::current().newObject(std::move(name), *this);
    GameObject& ref = *obj;
    // The object itself stays put when its owning pointer moves, so ref remains valid; it is
    // already listed as a root when the engine is told of it.
    roots_.push_back(std::move(obj));
    Engine::current().objectCreated(ref);
    return ref;
}

std::unique_ptr<GameObject> Scene::takeRoot(GameObject& root)
{
    auto it = std::find_if(roots_.begin(), roots_.end(),
                           [&](const std::unique_ptr<GameObject>& p) { return p.get() == &root; });
    if (it == roots_.end()) {
        // Not a root of this scene: nothing changes hands.
        return nullptr;
    }
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

void Scene::adoptRoot(std::unique_ptr<GameObject> root)
{
    std::vector<GameObject*> stack{root.get()};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->scene_ = this;
        for (const auto& c : o->children_) {
            stack.push_back(c.get());
        }
    }
    roots_.push_back(std::move(root));
}

} // namespace tf
