#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <typeindex>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace tf {

class GameObject;
class Transform;
class Collider;
struct Collision;

// Identifies a delayed call by the member function it calls.
struct InvokeKey {
    std::type_index type{typeid(void)};
    std::array<unsigned char, 2 * sizeof(void*)> bytes{};
    friend bool operator==(const InvokeKey&, const InvokeKey&) = default;

    template <class C> static InvokeKey of(void (C::*method)())
    {
        static_assert(sizeof(method) <= sizeof(bytes));
        InvokeKey k;
        k.type = typeid(C);
        std::memcpy(k.bytes.data(), &method, sizeof(method));
        return k;
    }
};

// The callbacks a component's class overrides; the engine calls only those. Worked out from the
// class when the component is added, so components that only hold data cost nothing per frame.
enum ComponentCallbacks : std::uint8_t {
    kUpdateCallback = 1,
    kLateUpdateCallback = 2,
    kFixedUpdateCallback = 4,
    kTriggerEnterCallback = 8,
    kTriggerStayCallback = 16,
    kTriggerExitCallback = 32,
    kCollisionEnterCallback = 64,
    kAllCallbacks = 0xff,
};

// Base of all behaviour attached to a GameObject.
//
// Lifecycle (the engine keeps this order exactly):
// - awake(): once, when the object first becomes active in the hierarchy; at creation if it
//   is created active. While a scene or prefab is being built, awake runs when the build ends,
//   so every reference the builder assigns is in place. onEnable() follows awake() when the
//   component is enabled.
// - start(): once, before the first update(), in the first frame step (step 3) that runs after
//   the component became enabled and active; never inside the code that activated it.
// - fixedUpdate(), update(), lateUpdate(): only while enabled, active and started.
// - onDisable(): when the component or its object stops being enabled and active, and before
//   onDestroy() for a destroyed object that was enabled. onDestroy(): once, for a component
//   that was awoken, when its object is destroyed or its scene unloaded.
// - A disabled component still receives trigger and contact events, and its delayed calls and
//   timed sequences go on. Deactivating the object stops the timed sequences of every
//   component on it and below; delayed calls are not cancelled by deactivation.
//
// Frame: (1) time, (2) fixed steps: fixedUpdate, physics step, trigger and contact events,
// (3) pending start() calls then update(), (4) due delayed calls and timed sequences,
// (5) lateUpdate(), (6) deferred destroys and a pending scene activation, (7) render.
// The clocks are summed in double precision; a wait or delayed call of S seconds ends in
// the first frame whose summed length reaches S (within Time::waitTolerance).
//
// Every callback runs inside the engine's catch-all: an exception ends that callback with one
// engine log line and the frame goes on. Objects may be created, activated and destroyed from
// any callback (destruction is deferred to step 6). Inside physics events, bodies can be read
// and their velocities written; colliders added there join the world at the next step.
class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }
    bool started() const { return started_; }

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Sent to components of active objects when the application gains or loses focus.
    virtual void onApplicationFocus(bool /*hasFocus*/) {}

    // Physics events; see the physics layer. Sent to every component of both objects,
    // enabled or not.
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}

    // Delayed call on the game clock, named by the member function it calls.
    template <class C> void invoke(void (C::*method)(), float seconds)
    {
        static_assert(std::is_base_of_v<Component, C>);
        scheduleInvoke(InvokeKey::of(method), &callMethod<C>, seconds, -1.0f);
    }
    // Calls after firstDelay, then every interval seconds, until cancelled.
    template <class C> void invokeRepeating(void (C::*method)(), float firstDelay, float interval)
    {
        static_assert(std::is_base_of_v<Component, C>);
        scheduleInvoke(InvokeKey::of(method), &callMethod<C>, firstDelay, interval);
    }
    template <class C> void cancelInvoke(void (C::*method)())
    {
        cancelInvokeKey(InvokeKey::of(method));
    }
    void cancelInvoke();
    template <class C> bool isInvoking(void (C::*method)()) const
    {
        return isInvokingKey(InvokeKey::of(method));
    }

    // Runs a timed sequence until its first wait; refused (empty handle) when the object is
    // inactive.
    SequenceHandle startSequence(Sequence sequence);
    void stopSequence(SequenceHandle handle);
    void stopAllSequences();

    // Lookups on the owning object.
    template <class T> Ref<T> getComponent() const;

    bool hasCallback(ComponentCallbacks which) const { return (callbacks_ & which) != 0; }
    template <class T> static constexpr std::uint8_t callbacksOf();

private:
    friend class Engine;
    friend class GameObject;
    friend class Scheduler;

    // Calls the member function a key names; the key holds it, so a delayed call needs no
    // storage of its own.
    using InvokeCall = void (*)(Component& self, const InvokeKey& key);
    template <class C> static void callMethod(Component& self, const InvokeKey& key)
    {
        void (C::*method)() = nullptr;
        std::memcpy(&method, key.bytes.data(), sizeof(method));
        (static_cast<C&>(self).*method)();
    }
    void scheduleInvoke(const InvokeKey& key, InvokeCall call, float delay, float interval);
    void cancelInvokeKey(const InvokeKey& key);
    bool isInvokingKey(const InvokeKey& key) const;

    GameObject* owner_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    bool enabledCalled_ = false; // onEnable ran and onDisable has not yet
    std::uint8_t callbacks_ = kAllCallbacks;
    std::uint64_t attachOrder_ = 0;               // when it was attached, among all components
    std::vector<Component*>* typeList_ = nullptr; // the engine's list of its type
    int sequenceCount_ = 0;
    bool everInvoked_ = false; // it once asked for a delayed call: the scheduler may hold some
    bool keepable_ = false;    // its storage may be kept for a pooled prefab's next instance
};

} // namespace tf

#include "platform/core/GameObject.h"

template <class T> tf::Ref<T> tf::Component::getComponent() const
{
    return owner_->getComponent<T>();
}

// A callback counts as overridden unless T's name for it is plainly Component's own (a hidden,
// overloaded or inaccessible name counts as overridden: calling an empty one costs only time).
template <class T> constexpr std::uint8_t tf::Component::callbacksOf()
{
    std::uint8_t m = 0;
    using Plain = void (Component::*)();
    if constexpr (!requires { requires std::is_same_v<decltype(&T::update), Plain>; }) {
        m |= kUpdateCallback;
    }
    if constexpr (!requires { requires std::is_same_v<decltype(&T::lateUpdate), Plain>; }) {
        m |= kLateUpdateCallback;
    }
    if constexpr (!requires { requires std::is_same_v<decltype(&T::fixedUpdate), Plain>; }) {
        m |= kFixedUpdateCallback;
    }
    using OnCollider = void (Component::*)(Collider&);
    if constexpr (!requires {
                      requires std::is_same_v<decltype(&T::onTriggerEnter), OnCollider>;
                  }) {
        m |= kTriggerEnterCallback;
    }
    if constexpr (!requires { requires std::is_same_v<decltype(&T::onTriggerStay), OnCollider>; }) {
        m |= kTriggerStayCallback;
    }
    if constexpr (!requires { requires std::is_same_v<decltype(&T::onTriggerExit), OnCollider>; }) {
        m |= kTriggerExitCallback;
    }
    using OnCollision = void (Component::*)(const Collision&);
    if constexpr (!requires {
                      requires std::is_same_v<decltype(&T::onCollisionEnter), OnCollision>;
                  }) {
        m |= kCollisionEnterCallback;
    }
    return m;
}
