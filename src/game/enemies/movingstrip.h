#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tf {
class NavAgent;
} // namespace tf

namespace game {

// A moving enemy's track: while its agent moves, the tread texture scrolls and the wheels are
// told to turn (wheelmove::f); while it stands, they are told to stop. Every strip writes the
// shared flag every frame, so the last one updated decides for all wheels.
class movingstrip : public tf::Component {
public:
    movingstrip() = default;

    tf::Ref<tf::NavAgent> agent;

    void update() override;
};

} // namespace game
