#pragma once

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
    static Object* resolve(std::uint32_t index, std::uint32_t generation);

private:
    std::uint32_t handleIndex_;
    std::uint32_t handleGeneration_;
};

} // namespace tf
