#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tf {

class Button;
class PointerReceiver;

// Marks a panel or menu whose buttons and sliders a pad or the keyboard can move between
// (UiNavigator). While several are active, the one drawn last (the panel on top) has the focus.
// back is the button that B / Backspace presses (a close or resume button; may be empty);
// first is where the focus starts (else the top-left widget).
class NavScope final : public Component {
public:
    NavScope() = default;
    ~NavScope() override;

    Ref<Button> back;
    Ref<PointerReceiver> first;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // The scopes active now, in the order they were enabled.
    static const std::vector<NavScope*>& active();
};

} // namespace tf
