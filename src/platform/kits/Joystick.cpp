/*
 * Turns pointer events into a stick vector. Press and drag run follow, which measures the pointer
 * against the background's centre on screen, stores the value and moves the knob. Lifting,
 * cancelling and disabling all go through release, which clears the held flag and centres the
 * knob. The update only fades the two graphics according to that flag.
 */
#include "platform/kits/Joystick.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/kits/TankController.h"
#include "platform/kits/TankGun.h"
#include "platform/kits/TurretControlArea.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

namespace tf {

void Joystick::bind(TankController* tank, TankGun* gun)
{
    tank_ = Ref<TankController>(tank);
    gun_ = Ref<TankGun>(gun);
    if (tank) {
        tank->setJoystick(this);
    }
    // The gun aims from the screen's turret area, which belongs with the stick.
    if (gun && !gun->turretArea) {
        gun->turretArea = findObjectOfType<TurretControlArea>();
    }
}

TankController* Joystick::boundTank() const
{
    return tank_.get();
}

TankGun* Joystick::boundGun() const
{
    return gun_.get();
}

void Joystick::resetToRest()
{
    value_ = Vec2(0);
    placeKnob();
}

void Joystick::release()
{
    held_ = false;
    resetToRest();
}

void Joystick::placeKnob()
{
    if (RectTransform* k = knob.get()) {
        // Canvas y runs down, the stick's y up.
        k->anchoredPosition = Vec2(value_.x, -value_.y) * radius;
    }
}

void Joystick::follow(const Vec2& screenPosition)
{
    UiFrame frame;
    if (!UiLayout::frameOf(gameObject(), UiSystem::get().screenSize(), frame)) {
        return;
    }
    const Rect2D r = frame.screenRect();
    const Vec2 centre(r.x + r.w / 2, r.y + r.h / 2);
    // The radius in screen pixels, at least 1 so that the division below stays finite.
    const float px = std::max(radius * frame.pixelScale(), 1.0f);
    Vec2 v = (screenPosition - centre) / px;
    v.y = -v.y;
    const float len = glm::length(v);
    // Past the radius only the direction counts: an offset of (3, 4) radii has length 5 and
    // becomes (0.6, 0.8).
    if (len > 1) {
        v /= len;
    }
    // Outside the dead zone the value is not rescaled, so it jumps from zero to about deadZone at
    // the border.
    value_ = len < deadZone ? Vec2(0) : v;
    placeKnob();
}

void Joystick::onPointerDown(const PointerEvent& e)
{
    held_ = true;
    follow(e.position);
}

void Joystick::onPointerDrag(const PointerEvent& e)
{
    // After release() the same pointer may still send drags; they are ignored until the next
    // press.
    if (held_) {
        follow(e.position);
    }
}

void Joystick::onPointerUp(const PointerEvent& /*e*/, bool /*releasedOver*/)
{
    release();
}

void Joystick::onPointerCancel()
{
    release();
}

void Joystick::onDisable()
{
    // A stick switched off in mid-drag would otherwise keep its last value.
    release();
    PointerReceiver::onDisable();
}

void Joystick::update()
{
    const float goal = held_ ? heldAlpha : idleAlpha;
    const float step = fadeRate * Time::unscaledDeltaTime();
    // The min and max stop the fade exactly at goal, however long the frame was.
    alpha_ = goal > alpha_ ? std::min(goal, alpha_ + step) : std::max(goal, alpha_ - step);
    for (Graphic* g : {background.get(), knobGraphic.get()}) {
        if (g) {
            g->color.a = alpha_;
        }
    }
}

} // namespace tf
