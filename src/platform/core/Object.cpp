#include "platform/core/Object.h"

namespace tf {
namespace {

using Slot = Object::HandleSlot;

// One table for the process: handles stay comparable across scenes and engine instances.
struct HandleTable {
    std::vector<Slot> slots{Slot{}}; // slot 0 is never used, so {0, 0} is the empty handle
    std::vector<std::uint32_t> freeList;
};

HandleTable& table()
{
    static HandleTable t;
    return t;
}

} // namespace

Object::Object()
{
    HandleTable& t = table();
    if (!t.freeList.empty()) {
        handleIndex_ = t.freeList.back();
        t.freeList.pop_back();
    } else {
        handleIndex_ = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
        // Room for every slot to be free at once, so an object's end never allocates.
        if (t.freeList.capacity() < t.slots.capacity()) {
            t.freeList.reserve(t.slots.capacity());
        }
    }
    Slot& s = t.slots[handleIndex_];
    s.object = this;
    handleGeneration_ = s.generation;
    slots_ = t.slots.data();
    slotCount_ = t.slots.size();
}

Object::~Object()
{
    HandleTable& t = table();
    Slot& s = t.slots[handleIndex_];
    s.object = nullptr;
    ++s.generation;
    t.freeList.push_back(handleIndex_);
}

} // namespace tf
