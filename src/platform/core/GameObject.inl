#pragma once

#include <new>
#include <typeinfo>

#include "platform/core/Component.h"

namespace tf {

namespace detail {
// The object a component is being constructed for; read by Component's constructor so
// gameObject() works inside derived constructors.
inline thread_local GameObject* constructingOwner = nullptr;

// Storage of a destroyed component of this type kept by the pooled prefab being built, or
// nullptr; and its return when the component built in it fails.
void* keptStorage(const std::type_info& type);
void returnStorage(const std::type_info& type, void* storage) noexcept;

// Whether a T may be built in kept storage: plain operator new storage, as make_unique's.
template <class T>
inline constexpr bool keepable = alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__ && !requires
{
    T::operator new (std::size_t{});
};
} // namespace detail

template <class T, class... Args> T& GameObject::addComponent(Args&&... args)
{
    static_assert(std::is_base_of_v<Component, T>, "components derive from tf::Component");
    GameObject* previous = detail::constructingOwner;
    detail::constructingOwner = this;
    std::unique_ptr<T> c;
    void* kept = detail::keepable<T> ? detail::keptStorage(typeid(T)) : nullptr;
    try {
        c.reset(kept ? new (kept) T(std::forward<Args>(args)...)
                     : new T(std::forward<Args>(args)...));
    } catch (...) {
        if (kept) {
            detail::returnStorage(typeid(T), kept);
        }
        detail::constructingOwner = previous;
        throw;
    }
    detail::constructingOwner = previous;
    T& ref = *c;
    static constexpr std::uint8_t callbacks = Component::callbacksOf<T>();
    ref.callbacks_ = callbacks;
    ref.keepable_ = detail::keepable<T>;
    attach(std::move(c));
    return ref;
}

void GameObject::forEachInTree(bool includeInactive, const auto& fn) const
{
    if (!includeInactive && !activeInHierarchy_) {
        return;
    }
    fn(*this);
    for (const auto& c : children_) {
        c->forEachInTree(includeInactive, fn);
    }
}

template <class T> Ref<T> GameObject::getComponent() const
{
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) {
            return Ref<T>(t);
        }
    }
    return {};
}

template <class T> std::vector<T*> GameObject::getComponents() const
{
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) {
            out.push_back(t);
        }
    }
    return out;
}

template <class T> Ref<T> GameObject::getComponentInChildren(bool includeInactive) const
{
    // The order of forEachInTree, stopping at the first.
    if (!includeInactive && !activeInHierarchy_) {
        return {};
    }
    if (Ref<T> own = getComponent<T>()) {
        return own;
    }
    for (const auto& c : children_) {
        if (Ref<T> found = c->getComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return {};
}

template <class T> std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> out;
    forEachInTree(includeInactive, [&](const GameObject& o) {
        for (T* t : o.getComponents<T>()) {
            out.push_back(t);
        }
    });
    return out;
}

template <class T> Ref<T> GameObject::getComponentInParent() const
{
    for (const GameObject* o = this; o; o = o->parent_) {
        if (Ref<T> t = o->getComponent<T>()) {
            return t;
        }
    }
    return {};
}

} // namespace tf
