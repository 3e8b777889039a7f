#pragma once

#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/GameObject.h"

namespace tf {

struct Prefab;

// What the destroyed instances of one pooled prefab leave behind: the storage of their objects
// (with the room of their child and component lists and of their names) and of their
// components, by type. The engine builds the next instances in it, so a shell that is fired
// again and again takes nothing from the heap once the pool holds enough of them.
struct PrefabPool {
    struct ObjectRoom {
        void* storage = nullptr; // an ended GameObject's
        GameObject::Children children;
        GameObject::Components components;
        std::string name;
    };
    struct ComponentRoom {
        std::type_index type;
        void* storage; // an ended component's
    };

    explicit PrefabPool(const Prefab& p) : prefab(&p) {}
    PrefabPool(const PrefabPool&) = delete;
    PrefabPool& operator=(const PrefabPool&) = delete;
    ~PrefabPool();

    // Storage of an ended component of the type, or nullptr.
    void* takeComponent(std::type_index type);
    // An object room, one with room for a name of nameLength where there is one; false when
    // there is none.
    bool takeObject(ObjectRoom& out, std::size_t nameLength);
    // Whole instances' worth of objects kept.
    int instancesKept() const;
    // Gives every room as much room as the roomiest, so any object of the prefab fits any room.
    void evenOut();

    const Prefab* prefab;
    std::vector<ObjectRoom> objects;
    std::vector<ComponentRoom> components;
    int objectsPerInstance = 0;
    int wanted = 0; // live instances the current scene asked room for
};

} // namespace tf
