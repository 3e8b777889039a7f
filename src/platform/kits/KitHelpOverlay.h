#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tf {

// The desktop help card: F1 (the "Help" action) shows and hides a panel listing the kit's keys
// (KitKeyMap::helpLines) and the game's further actions, with the keys bound when it is built.
// Put it on a UI object under a canvas; the panel is built as its child.
class KitHelpOverlay final : public Component {
public:
    KitHelpOverlay() = default;

    // Further actions of the game and what they do, listed after the kit's.
    std::vector<std::pair<std::string, std::string>> moreActions;

    bool visible() const;
    void setVisible(bool on);
    void toggle() { setVisible(!visible()); }

    void awake() override;
    void update() override;

private:
    Ref<GameObject> panel_;
};

} // namespace tf
