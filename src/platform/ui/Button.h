#pragma once

#include "platform/ui/PointerReceiver.h"
#include "platform/ui/UiEvent.h"

namespace tf {

// A pressable widget: press when a pointer goes down on it, release when that pointer lifts
// (or is cancelled), click when it lifts over the button. Pressed, it darkens and shrinks a
// little; when not interactable it greys out and ignores pointers (still blocking them).
class Button final : public PointerReceiver {
public:
    Button() = default;

    UiEvent<> onPress;
    UiEvent<> onRelease;
    UiEvent<> onClick;

    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }

    // Clicks as a tap would (scripts, the autopilot); only when interactable and active.
    void click();
    // A whole tap without a pointer (keys, a pad): press, release, click; only when
    // interactable and active.
    void tap();

    bool acceptsPointer() const override { return interactable_; }
    UiTint lookTint() const override;
    float lookScale() const override;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e, bool releasedOver) override;
    void onPointerCancel() override;

    static constexpr float pressedScale = 0.94f;
    static constexpr float pressedShade = 0.75f;

private:
    bool interactable_ = true;
};

} // namespace tf
