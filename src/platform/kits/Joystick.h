#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerReceiver.h"

namespace tf {

class Graphic;
class RectTransform;
class TankController;
class TankGun;

// The on-screen driving stick: a pointer pressed on its background drags the knob up to radius
// canvas units from the centre; value() is the knob's offset as -1..1 on each axis (x right,
// y up), zero inside the dead zone. Lifting the pointer, release() or resetToRest() put the
// knob back. It shows at heldAlpha while held and fades to idleAlpha while nobody holds it.
class Joystick final : public PointerReceiver {
public:
    Joystick() = default;

    float radius = 80;
    float deadZone = 0.08f;
    float idleAlpha = 0.45f;
    float heldAlpha = 1;
    float fadeRate = 6; // per second
    Ref<RectTransform> knob;
    Ref<Graphic> background;
    Ref<Graphic> knobGraphic;

    // Makes this the stick of the tank's driving and gun controllers; a gun without a turret
    // area gets the scene's.
    void bind(TankController* tank, TankGun* gun);
    TankController* boundTank() const;
    TankGun* boundGun() const;

    Vec2 value() const { return value_; }
    // Held by a pointer and not released by the game.
    bool pressed() const { return held_; }
    // Knob to the centre and value to zero; a pointer still down moves it again when it moves.
    void resetToRest();
    // Lets go: back to rest and deaf to the held pointer until it is lifted.
    void release();

    void onPointerDown(const PointerEvent& e) override;
    void onPointerDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e, bool releasedOver) override;
    void onPointerCancel() override;
    void onDisable() override;
    void update() override;

private:
    void follow(const Vec2& screenPosition);
    void placeKnob();

    Ref<TankController> tank_;
    Ref<TankGun> gun_;
    Vec2 value_{0, 0};
    bool held_ = false;
    float alpha_ = 1;
};

} // namespace tf
