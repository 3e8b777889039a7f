#pragma once

#include <optional>

#include "platform/core/Component.h"

namespace game {

// Two-finger pinch zoom of the camera on its own object: fingers moving apart narrow a
// perspective camera's field of view (kept within 15 to 34.2 degrees) or shrink an orthographic
// camera's size (never below 0.1); moving together does the opposite. Only exactly two touches
// make a pinch, and neither may be holding the HUD: a thumb on the joystick and another on the
// turret area are two touches too. On the desktop the mouse wheel is a pinch as well, a notch
// up as two fingers moving Input::pinchStepPerNotch px apart each.
class PinchZoom : public tf::Component {
public:
    PinchZoom() = default;

    static constexpr float minFieldOfView = 15;
    static constexpr float maxFieldOfView = 34.2f;
    static constexpr float minOrthographicSize = 0.1f;

    // Degrees of field of view, and orthographic size units, per pixel of pinch.
    float perspectiveZoomSpeed = 0.5f;
    float orthoZoomSpeed = 0.5f;

    void update() override;

    // The pinch of this frame in pixels: the fingers' distance one frame ago minus now
    // (positive when they move together); empty when there is no pinch.
    static std::optional<float> pinch();
};

} // namespace game
