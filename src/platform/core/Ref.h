#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/core/Object.h"

namespace tf {

// Thrown when a dead or empty Ref is used.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

// Weak handle to an object or component. Testing it tells whether the target still exists;
// dereferencing a dead or empty Ref throws MissingReference.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    Ref(T& target) { reset(&target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : index_(other.index_), generation_(other.generation_)
    {
    }

    void reset(T* target = nullptr)
    {
        if (target) {
            const Object* o = target;
            index_ = o->handleIndex();
            generation_ = o->handleGeneration();
        } else {
            index_ = 0;
            generation_ = 0;
        }
    }

    // The target, or nullptr when it has died or was never set.
    T* get() const
    {
        // Valid because a Ref<T> is only ever made from a T*.
        return static_cast<T*>(Object::resolve(index_, generation_));
    }

    explicit operator bool() const { return get() != nullptr; }

    T& operator*() const { return checked(); }
    T* operator->() const { return &checked(); }

    friend bool operator==(const Ref& a, const Ref& b)
    {
        return a.index_ == b.index_ && a.generation_ == b.generation_;
    }
    bool operator==(const T* p) const { return get() == p; }

private:
    template <class U> friend class Ref;

    T& checked() const
    {
        T* t = get();
        if (!t) {
            throw MissingReference(index_ == 0 ? "reference was never set"
                                               : "referenced object has been destroyed");
        }
        return *t;
    }

    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

} // namespace tf
