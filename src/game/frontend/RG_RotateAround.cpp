/*
 * Turns touches into the motion of an orbit camera. update() reads touch 0 into movement_ and the
 * drag flags, lateUpdate() turns them into yaw (x) and pitch (y), and place() writes the
 * transform. isDrag and isMousePressed are static, so instances share them.
 */
#include "game/frontend/RG_RotateAround.h"

#include <algorithm>
#include <cmath>

#include "platform/core/EngineLog.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"

namespace game {

namespace {

// An Euler angle read back in 0..360, as the signed angle it stands for.
float signedAngle(float degrees)
{
    // 350 becomes -10, while 180 stays 180.
    return degrees > 180 ? degrees - 360 : degrees;
}

} // namespace

float RG_RotateAround::ClampAngle(float angle, float min, float max)
{
    // At most one turn is taken off or added before the limits apply: with limits -20 and 80, 370
    // becomes 10, but 800 becomes 440 and ends at 80.
    if (angle < -360) {
        angle += 360;
    }
    if (angle > 360) {
        angle -= 360;
    }
    return std::clamp(angle, min, max);
}

void RG_RotateAround::start()
{
    canMove = false;
    isDrag = false;
    const tf::Vec3 euler = transform().eulerAngles();
    x = euler.y;
    // A camera pitched up reads back near 360; its pitch is the small negative angle.
    y = signedAngle(euler.x);
    if (tf::Rigidbody* body = getComponent<tf::Rigidbody>().get()) {
        body->setFreezeRotation(true);
    }
    place();
}

void RG_RotateAround::place()
{
    tf::guarded([&] {
        // The rotation comes first because the offset is turned by it. With yaw and pitch 0 and
        // distance 10, the camera stands at the target's position plus (0, 0, -10).
        rotation = tf::quatFromEuler(tf::Vec3(y, x, 0));
        position = rotation * tf::Vec3(0, 0, -distance) + target->transform().position();
        transform().setRotation(rotation);
        transform().setPosition(position);
    });
}

void RG_RotateAround::stopOnTwoFingers()
{
    if (mobile && tf::Input::touchCount() >= 2) {
        isDrag = false;
    }
}

void RG_RotateAround::update()
{
    // Cleared each frame, so a finger held still adds no further turn in lateUpdate().
    movement_ = tf::Vec2(0);
    stopOnTwoFingers();
    if (tf::Input::touchCount() == 0) {
        return;
    }
    const tf::Touch& t = tf::Input::getTouch(0);
    switch (t.phase) {
    case tf::TouchPhase::Began:
        onPointerPress(t.position);
        break;
    case tf::TouchPhase::Moved:
        // The touch delta is negated in y because movement_ counts upwards as positive.
        movement_ = tf::Vec2(t.deltaPosition.x, -t.deltaPosition.y);
        onPointerDrag();
        break;
    case tf::TouchPhase::Ended:
    case tf::TouchPhase::Canceled:
        // Movement that arrives with the release is applied first. After onPointerRelease() it
        // would cancel the countdown just started and set isDrag again.
        if (t.deltaPosition != tf::Vec2(0)) {
            movement_ = tf::Vec2(t.deltaPosition.x, -t.deltaPosition.y);
            onPointerDrag();
        }
        onPointerRelease(t.position);
        break;
    case tf::TouchPhase::Stationary:
        break;
    }
    // Checked again because the touch handled above may have set isDrag while two fingers are
    // down.
    stopOnTwoFingers();
}

void RG_RotateAround::onPointerPress(tf::Vec2 at)
{
    mouseDownPosition = tf::Vec3(at, 0);
    isMousePressed = true;
}

void RG_RotateAround::onPointerDrag()
{
    // Stops the countdown of an earlier release, which would otherwise end this new drag.
    cancelInvoke(&RG_RotateAround::releaseCounterStep);
    counter = 0;
    isDrag = true;
}

void RG_RotateAround::onPointerRelease(tf::Vec2 at)
{
    isMousePressed = false;
    mouseUpPosition = tf::Vec3(at, 0);
    xMouseMoved = std::abs(mouseUpPosition.x - mouseDownPosition.x);
    yMouseMoved = std::abs(mouseUpPosition.y - mouseDownPosition.y);
    // Both axes have to reach releaseTravel: 40 px across and 3 px down ends the drag at once, 40
    // and 5 starts the countdown.
    if (xMouseMoved >= releaseTravel && yMouseMoved >= releaseTravel) {
        invokeRepeating(&RG_RotateAround::releaseCounterStep, releaseStep, releaseStep);
    } else {
        isDrag = false;
    }
}

void RG_RotateAround::releaseCounterStep()
{
    counter += tf::Time::deltaTime();
    if (counter > releaseHold) {
        isDrag = false;
    }
}

void RG_RotateAround::lateUpdate()
{
    if (!target) {
        return;
    }
    if (isDrag) {
        // A drag without canMove holds the view still; the camera's own turning pauses as well.
        if (!canMove) {
            return;
        }
        if (mobile) {
            // With xSpeed 250, 10 px turns the view 10 * 250 * 0.008 = 20 degrees here, and 10 *
            // 0.1 * 250 * 0.02 = 5 degrees in the mouse branch.
            x += movement_.x * xSpeed * touchFactor;
            y -= movement_.y * ySpeed * touchFactor;
        } else {
            x += movement_.x * mouseAxisPerPixel * xSpeed * mouseFactor;
            y -= movement_.y * mouseAxisPerPixel * ySpeed * mouseFactor;
        }
        y = ClampAngle(y, yMinLimit, yMaxLimit);
        place();
        return;
    }
    // With xSpeed 250 the factors come to 5, so a rotationSpeed of 2 turns 10 degrees a second.
    x += rotationSpeed * tf::Time::deltaTime() * xSpeed * mouseFactor;
    y = ClampAngle(y, yMinLimit, yMaxLimit);
    place();
}

} // namespace game
