#pragma once

#include "platform/core/Component.h"

namespace game {

// A popup that removes itself: its object is destroyed 4 s after it starts, and one frame
// after starting it switches on the typed-text effect of its children.
class destroy : public tf::Component {
public:
    destroy() = default;

    static constexpr float kLifetime = 4;

    void start() override;

private:
    tf::Sequence enableText();
};

} // namespace game
