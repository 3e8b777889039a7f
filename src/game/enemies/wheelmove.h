#pragma once

#include "platform/core/Component.h"
#include "platform/core/StaticReset.h"

namespace game {

// An enemy tank's wheel: while some enemy is moving (f, written by the track strips) it turns
// 5 degrees about its local left axis each frame, whatever the frame's length.
class wheelmove : public tf::Component {
public:
    wheelmove() = default;

    // Some enemy is moving: every wheel turns.
    inline static bool f = false;

    static constexpr float kDegreesPerFrame = 5;

    void start() override;
    void update() override;

    static void resetStatics() { f = false; }

private:
    inline static tf::StaticReset resetHook{&wheelmove::resetStatics};
};

} // namespace game
