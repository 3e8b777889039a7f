#pragma once

#include "platform/core/Component.h"

namespace game {

// A popup that removes itself: its object is destroyed 4 s after it starts, and one frame
// after starting it switches on the typed-text effect of its children. Its canvases draw only
// while the battle HUD does, so a panel over the battle (pause, fail, an ad) hides it too.
class destroy : public tf::Component {
public:
    destroy() = default;

    static constexpr float kLifetime = 4;

    void start() override;
    void lateUpdate() override;

private:
    tf::Sequence enableText();
};

} // namespace game
