#pragma once

#include "platform/kits/TankBuilder.h"
#include "support/EngineFixture.h"

namespace tf {
class CameraShake;
class ChaseCamera;
class Joystick;
} // namespace tf

namespace tf::test {

// Flat ground, a kit tank on it, the chase camera rig with its shake, and a HUD canvas with
// the joystick at its usual place (bottom left, centre at 160, 560 on the 1280 x 720 screen).
class KitFixture : public EngineFixture {
protected:
    KitFixture();
    ~KitFixture() override;

    static constexpr float stickX = 160;
    static constexpr float stickY = 560;

    // Presses the stick at its centre and drags it by (dx, dy) pixels (y down).
    void holdStick(float dx, float dy);
    void releaseStick();

    TankParts tank;
    ChaseCamera* chase = nullptr;
    CameraShake* shake = nullptr;
    Joystick* joystick = nullptr;
};

} // namespace tf::test
