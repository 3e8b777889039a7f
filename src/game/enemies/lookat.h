#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

// Keeps its object facing `tar` (world up), after the frame's animation.
class lookat : public tf::Component {
public:
    lookat() = default;

    tf::Ref<tf::GameObject> tar;

    void lateUpdate() override;
};

} // namespace game
