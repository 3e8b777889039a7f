/*
 * Turns a two-finger pinch or the mouse wheel into one signed pixel distance per frame and applies
 * it to the camera on the same object. The fingers' result comes first and the wheel's is added to
 * it; with neither, the camera is left alone. No state is kept between frames, because the earlier
 * finger distance is rebuilt from each touch's own movement.
 */
#include "game/level/PinchZoom.h"

#include <algorithm>
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"

namespace game {

namespace {

tf::Vec2 previousPosition(const tf::Touch& t)
{
    return t.position - t.deltaPosition;
}

std::optional<float> fingerPinch()
{
    if (tf::Input::touchCount() != 2) {
        return std::nullopt;
    }
    const tf::Touch& a = tf::Input::getTouch(0);
    const tf::Touch& b = tf::Input::getTouch(1);
    const tf::UiSystem& ui = tf::UiSystem::get();
    if (ui.isPointerOverUi(a.fingerId) || ui.isPointerOverUi(b.fingerId)) {
        return std::nullopt;
    }
    // Fingers 100 px apart a frame ago and 120 px apart now give -20, which at the default speed
    // of 0.5 takes 10 degrees off the field of view.
    const float before = glm::length(previousPosition(a) - previousPosition(b));
    return before - glm::length(a.position - b.position);
}

} // namespace

std::optional<float> PinchZoom::pinch()
{
    std::optional<float> diff = fingerPinch();
    // A still wheel must not turn an empty result into 0, so the value is only filled in when the
    // wheel has moved.
    if (const float notches = tf::Input::mouseScrollDelta(); notches != 0) {
        // A notch up spreads the stand-in fingers by a step each: two steps further apart.
        diff = diff.value_or(0) - 2 * tf::Input::pinchStepPerNotch * notches;
    }
    return diff;
}

void PinchZoom::update()
{
    tf::Camera* cam = getComponent<tf::Camera>().get();
    const std::optional<float> pinched = pinch();
    if (!cam || !pinched) {
        return;
    }
    const float diff = *pinched;
    if (cam->orthographic) {
        cam->orthographicSize = std::max(cam->orthographicSize + diff * orthoZoomSpeed,
                                         minOrthographicSize);
        return;
    }
    cam->fieldOfView = std::clamp(cam->fieldOfView + diff * perspectiveZoomSpeed, minFieldOfView,
                                  maxFieldOfView);
}

} // namespace game
