/*
 * Turns pointer callbacks and scripted taps into press, release and click events, and gives the
 * look that matches the state. Both the pointer path and tap() send the release before the click.
 */
#include "platform/ui/Button.h"

namespace tf {

void Button::click()
{
    if (interactable_ && isActiveAndEnabled()) {
        onClick.invoke(this, "onClick");
    }
}

void Button::tap()
{
    if (!interactable_ || !isActiveAndEnabled()) {
        return;
    }
    onPress.invoke(this, "onPress");
    onRelease.invoke(this, "onRelease");
    // click() checks the state again, so a press or release listener that makes the button
    // non-interactable stops the click.
    click();
}

UiTint Button::lookTint() const
{
    UiTint t;
    if (!interactable_) {
        t.grey = 1;
        t.multiply = Color{0.8f, 0.8f, 0.8f, 0.75f};
    } else if (pressed()) {
        t.multiply = Color{pressedShade, pressedShade, pressedShade, 1};
    }
    return t;
}

float Button::lookScale() const
{
    return interactable_ && pressed() ? pressedScale : 1.0f;
}

void Button::onPointerDown(const PointerEvent& /*e*/)
{
    onPress.invoke(this, "onPress");
}

void Button::onPointerUp(const PointerEvent& /*e*/, bool releasedOver)
{
    onRelease.invoke(this, "onRelease");
    if (releasedOver) {
        click();
    }
}

void Button::onPointerCancel()
{
    onRelease.invoke(this, "onRelease");
}

} // namespace tf
