#pragma once

#include "platform/core/Component.h"

namespace game {

// Keeps its object across scene loads, once: when its object is created and another object
// with this component is already alive, the new one removes itself, so reloading a scene
// that holds one never multiplies it.
class donotdestroy final : public tf::Component {
public:
    donotdestroy() = default;

    void awake() override;
};

} // namespace game
