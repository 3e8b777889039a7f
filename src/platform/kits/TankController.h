#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tf {

class Joystick;
class Rigidbody;

// How a tank drives: speeds in units per second, rates in degrees per second.
struct TankDrive {
    float topSpeed = 9;
    float reverseSpeed = 4.5f;
    float acceleration = 6;        // towards the throttle's speed
    float brakeDeceleration = 20;  // while braking, and towards 0 with the engine off
    float turnRate = 55;           // at full steering, also on the spot
    float sideGrip = 12;           // per second: how fast sideways sliding dies out
    float engineStartDelay = 1.2f; // from the start request to a running engine
};

// A tracked tank on the Rigidbody of its object. Each fixed step it brings the body's speed
// along its forward axis towards the throttle's speed (gravity keeps the vertical, the tracks'
// grip takes out sideways sliding) and turns it about the world up axis by the steering, also
// when standing, so it turns on the spot. Input comes from the bound on-screen joystick while it is
// pressed, else from the desktop keys (KitKeyMap), else from setInput(); an externally driven tank
// (an autopilot, a script) takes setInput() alone. A tank that cannot be controlled, or whose
// engine is off, rolls to a stop.
class TankController final : public Component {
public:
    TankController() = default;

    TankDrive drive;
    // The player may drive it (cleared while destroyed, in cut-scenes).
    bool canControl = true;
    // Driven by another controller through setInput(); the dashboard leaves it alone.
    bool externallyDriven = false;
    bool keyboardInput = true;
    // The object shown while the headlights are on (may be empty).
    Ref<GameObject> headlights;

    void setJoystick(Joystick* joystick);
    Joystick* joystick() const;

    // Throttle and steering, each -1..1.
    void setInput(float throttle, float steering);
    float throttle() const { return throttle_; }
    float steering() const { return steering_; }
    void setBrake(bool on) { brake_ = on; }
    bool braking() const { return brake_; }

    bool engineRunning() const { return engineRunning_; }
    bool engineStarting() const;
    // Starts the engine after drive.engineStartDelay; nothing when running or already starting.
    void startEngine();
    // Marks the engine off at once (cancels a pending start).
    void stopEngine();

    bool headlightsOn() const { return headlightsOn_; }
    void setHeadlights(bool on);
    void toggleHeadlights() { setHeadlights(!headlightsOn_); }

    // Signed speed along the tank's forward axis, units per second.
    float forwardSpeed() const;
    // The one who may drive: controllable, not externally driven.
    bool playerDriven() const { return canControl && !externallyDriven; }

    void awake() override;
    void update() override;
    void fixedUpdate() override;

private:
    void engineStarted();
    void readInput();

    Ref<Rigidbody> body_;
    Ref<Joystick> joystick_;
    float throttle_ = 0;
    float steering_ = 0;
    float scriptThrottle_ = 0;
    float scriptSteering_ = 0;
    float speed_ = 0;
    bool brake_ = false;
    bool engineRunning_ = true;
    bool headlightsOn_ = false;
};

} // namespace tf
