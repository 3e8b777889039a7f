#pragma once

#include "platform/core/FrameProfile.h"

namespace tf {

// A world the engine steps alongside the components: physics, navigation, audio, input.
// Created on first use through Engine::system<T>() and destroyed after every scene object,
// so components may unregister from it in their destructors. Hooks run in ascending order().
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual int order() const { return 0; }
    // What the frame profile charges this system's hooks to.
    virtual FramePhase phase() const { return FramePhase::Game; }
    // Frame step 1, after the clocks advanced (input polling).
    virtual void beginFrame() {}
    // Frame step 2, once per fixed step after every fixedUpdate() (the physics step).
    virtual void fixedStep(float /*dt*/) {}
    // Frame step 3, after every update() (agents, animation).
    virtual void afterUpdate() {}
    // Frame step 5, after every lateUpdate() (audio listener, UI layout).
    virtual void afterLateUpdate() {}
    // After frame step 6.
    virtual void endFrame() {}
};

} // namespace tf
