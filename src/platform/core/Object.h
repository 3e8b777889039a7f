#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tf {

// Base of everything a Ref can point at: objects and components. Each live Object holds one
// slot in the handle table; the slot's generation changes when the Object dies, so stale
// handles are detected instead of dangling.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint32_t handleIndex() const { return handleIndex_; }
    std::uint32_t handleGeneration() const { return handleGeneration_; }

    // Looks up a live object by handle; nullptr when it has died.
    static Object* resolve(std::uint32_t index, std::uint32_t generation)
    {
        if (index == 0 || index >= slotCount_) {
            return nullptr;
        }
        const HandleSlot& s = slots_[index];
        return s.generation == generation ? s.object : nullptr;
    }

    struct HandleSlot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };

private:
    // The handle table's slots as they stand, for lookups inlined at every Ref (it moves only
    // when it grows).
    inline static const HandleSlot* slots_ = nullptr;
    inline static std::size_t slotCount_ = 0;

    std::uint32_t handleIndex_;
    std::uint32_t handleGeneration_;
};

} // namespace tf
