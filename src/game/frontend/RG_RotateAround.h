#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticReset.h"

namespace game {

// An orbit camera: it circles target at distance, turning on its own at rotationSpeed, and
// while the player drags inside the bound screen area (ontouchHideArea / onReleaseHideArea)
// the drag turns the view instead: yaw without limit, pitch between yMinLimit and yMaxLimit.
// A drag that travelled at least 5 px on both axes ends 0.02 s after its release; a shorter
// one ends at once. On a phone, two fingers down end any drag.
class RG_RotateAround final : public tf::Component {
public:
    RG_RotateAround() = default;

    // Unity-style mouse axis units per pixel of mouse movement.
    static constexpr float mouseAxisPerPixel = 0.1f;
    static constexpr float mouseFactor = 0.02f;
    static constexpr float touchFactor = 0.008f;
    static constexpr float releaseTravel = 5;
    static constexpr float releaseStep = 0.02f;
    static constexpr float releaseHold = 0.01f;

    tf::Ref<tf::GameObject> target;
    float distance = 10;
    float xSpeed = 250;
    float ySpeed = 120;
    float yMinLimit = -20;
    float yMaxLimit = 80;
    float rotationSpeed = 0;
    float x = 0;
    float y = 0;
    tf::Vec3 position{0};
    tf::Quat rotation{1, 0, 0, 0};
    float counter = 0;
    tf::Vec3 mouseDownPosition{0};
    tf::Vec3 mouseUpPosition{0};
    float xMouseMoved = 0;
    float yMouseMoved = 0;
    bool canMove = false;
    // Touch input with the two-finger stop (a phone or tablet); otherwise the mouse.
    bool mobile = false;

    inline static bool isDrag = false;
    inline static bool isMousePressed = false;

    void ontouchHideArea() { canMove = true; }
    void onReleaseHideArea() { canMove = false; }
    static float ClampAngle(float angle, float min, float max);

    void start() override;
    // Reads the pointer (touch 0, the mouse on the desktop) and sends its events.
    void update() override;
    void lateUpdate() override;

    // The pointer events, positions in window pixels.
    void onPointerPress(tf::Vec2 at);
    void onPointerDrag();
    void onPointerRelease(tf::Vec2 at);

    static void resetStatics()
    {
        isDrag = false;
        isMousePressed = false;
    }

private:
    void releaseCounterStep();
    void place();
    void stopOnTwoFingers();

    // The pointer's movement this frame, in pixels, y up.
    tf::Vec2 movement_{0, 0};

    inline static tf::StaticReset resetHook{&RG_RotateAround::resetStatics};
};

} // namespace game
