#pragma once

#include "platform/core/EngineSystem.h"

namespace tf {

// Runs Input's frame boundaries inside the engine's frame; forgets all input when the engine
// that owns it ends.
class InputSystem final : public EngineSystem {
public:
    InputSystem() = default;
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    static constexpr int systemOrder = -100;
    int order() const override { return systemOrder; }
    void beginFrame() override;
    void endFrame() override;
};

} // namespace tf
