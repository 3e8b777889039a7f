/*
 * Hands out raw storage left by ended objects and components, and frees what is still kept when
 * the pool dies. Taking a room removes it from the pool, so the taker then owns the storage.
 */
#include "platform/core/PrefabPool.h"

#include <algorithm>
#include <new>

namespace tf {

PrefabPool::~PrefabPool()
{
    // Frees memory only and runs no destructor: what lived there has already ended.
    for (ObjectRoom& room : objects) {
        ::operator delete(room.storage);
    }
    for (ComponentRoom& room : components) {
        ::operator delete(room.storage);
    }
}

void* PrefabPool::takeComponent(std::type_index type)
{
    for (std::size_t i = components.size(); i-- > 0;) {
        if (components[i].type == type) {
            void* storage = components[i].storage;
            // The last room fills the gap, so removal moves one element but does not keep order.
            components[i] = components.back();
            components.pop_back();
            return storage;
        }
    }
    return nullptr;
}

bool PrefabPool::takeObject(ObjectRoom& out, std::size_t nameLength)
{
    if (objects.empty()) {
        return false;
    }
    // The last one, unless another has room for the name and it has not.
    std::size_t pick = objects.size() - 1;
    if (objects[pick].name.capacity() < nameLength) {
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (objects[i].name.capacity() >= nameLength) {
                pick = i;
                break;
            }
        }
    }
    out = std::move(objects[pick]);
    // Skipped when the pick is the last room, which would be moved onto itself.
    if (pick + 1 != objects.size()) {
        objects[pick] = std::move(objects.back());
    }
    objects.pop_back();
    return true;
}

int PrefabPool::instancesKept() const
{
    // Rounds down: 7 objects at 3 per instance make 2. Zero per instance gives 0 instead of a
    // division by zero.
    return objectsPerInstance > 0 ? static_cast<int>(objects.size()) / objectsPerInstance : 0;
}

void PrefabPool::evenOut()
{
    std::size_t children = 0;
    std::size_t parts = 0;
    std::size_t name = 0;
    for (const ObjectRoom& room : objects) {
        children = std::max(children, room.children.capacity());
        parts = std::max(parts, room.components.capacity());
        name = std::max(name, room.name.capacity());
    }
    for (ObjectRoom& room : objects) {
        room.children.reserve(children);
        room.components.reserve(parts);
        room.name.reserve(name);
    }
}

} // namespace tf
