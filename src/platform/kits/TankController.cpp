/*
 * Drives a Rigidbody like a tracked vehicle. update() chooses one input source per frame and
 * stores its throttle and steering; fixedUpdate() reads that pair, moves speed_ towards the wanted
 * speed and writes velocity and heading to the body. speed_ carries over between steps, so it is
 * what the tank intends rather than what the body last measured. The engine flag and canControl
 * gate both driving and turning.
 */
#include "platform/kits/TankController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/kits/Joystick.h"
#include "platform/kits/KitKeyMap.h"
#include "platform/physics/Rigidbody.h"

namespace tf {

namespace {

constexpr float pushThreshold = 0.5f; // units per second within one fixed step

// Lands exactly on the target instead of overshooting: from 8.9 towards 9 with a step of 0.12 the
// result is 9, not 9.02. maxStep must not be negative.
float moveTowards(float current, float target, float maxStep)
{
    if (std::abs(target - current) <= maxStep) {
        return target;
    }
    return current + (target > current ? maxStep : -maxStep);
}

} // namespace

void TankController::awake()
{
    body_ = getComponent<Rigidbody>();
    KitKeyMap::install();
    setHeadlights(headlightsOn_);
}

void TankController::setJoystick(Joystick* joystick)
{
    joystick_ = Ref<Joystick>(joystick);
}

Joystick* TankController::joystick() const
{
    return joystick_.get();
}

void TankController::setInput(float throttle, float steering)
{
    scriptThrottle_ = std::clamp(throttle, -1.0f, 1.0f);
    scriptSteering_ = std::clamp(steering, -1.0f, 1.0f);
}

bool TankController::engineStarting() const
{
    // The pending call itself is the starting state, so there is no second flag to keep in step.
    return isInvoking(&TankController::engineStarted);
}

void TankController::startEngine()
{
    if (engineRunning_ || engineStarting()) {
        return;
    }
    invoke(&TankController::engineStarted, drive.engineStartDelay);
}

void TankController::engineStarted()
{
    engineRunning_ = true;
}

void TankController::stopEngine()
{
    // Without the cancel, a start requested earlier would switch the engine back on after the
    // stop.
    cancelInvoke(&TankController::engineStarted);
    engineRunning_ = false;
}

void TankController::setHeadlights(bool on)
{
    headlightsOn_ = on;
    if (GameObject* lights = headlights.get()) {
        lights->setActive(on);
    }
}

float TankController::forwardSpeed() const
{
    if (Rigidbody* b = body_.get()) {
        return glm::dot(b->velocity(), transform().forward());
    }
    return speed_;
}

void TankController::readInput()
{
    // Throttle and steering come from the same source. A pressed stick wins even when centred,
    // while the keys count only if one of them is non-zero.
    float t = scriptThrottle_;
    float s = scriptSteering_;
    if (!externallyDriven) {
        const Joystick* stick = joystick_.get();
        if (stick && stick->pressed()) {
            t = stick->value().y;
            s = stick->value().x;
        } else if (keyboardInput && (KitKeyMap::throttle() != 0 || KitKeyMap::steering() != 0)) {
            t = KitKeyMap::throttle();
            s = KitKeyMap::steering();
        }
    }
    throttle_ = t;
    steering_ = s;
}

void TankController::update()
{
    readInput();
}

void TankController::fixedUpdate()
{
    Rigidbody* body = body_.get();
    if (!body || body->isKinematic()) {
        return;
    }
    const bool driving = canControl && engineRunning_;
    const float dt = Time::fixedDeltaTime();
    const float target = !driving         ? 0.0f
                         : throttle_ >= 0 ? throttle_ * drive.topSpeed
                                          : throttle_ * drive.reverseSpeed;
    // From 9 forward at full reverse the target is -4.5, so the brake rate applies until the speed
    // is down to 4.5 and the acceleration rate after that.
    const bool slowing = brake_ || !driving || std::abs(target) < std::abs(speed_);

    const Vec3 forward = transform().forward();
    const Vec3 flat(forward.x, 0, forward.z);
    // With the nose pointing straight up or down the flattened vector has no length to normalise,
    // so world z stands in.
    const Vec3 along = glm::length(flat) > 1e-4f ? glm::normalize(flat) : Vec3(0, 0, 1);
    const Vec3 v = body->velocity();
    // A sudden change (a recoil, a wall) is taken over, so it is felt and then recovered;
    // the small steady loss to ground friction is not, or the tracks would never pull.
    const float measured = glm::dot(v, along);
    // With speed_ at 9, a measured 8.8 is ignored, but a measured 3 after a collision becomes the
    // new starting point.
    if (std::abs(measured - speed_) > pushThreshold) {
        speed_ = measured;
    }
    speed_ = moveTowards(speed_, brake_ ? 0.0f : target,
                         (slowing ? drive.brakeDeceleration : drive.acceleration) * dt);
    // Tracks do not slide sideways: the grip takes most of the side speed in one step.
    Vec3 side = v - along * glm::dot(v, along);
    side.y = 0;
    // The floor of 0 stops a long step from reversing the slide: grip 12 with a step of 0.1 would
    // give a factor of -0.2.
    side *= std::max(0.0f, 1 - drive.sideGrip * dt);
    body->setVelocity(along * speed_ + side + Vec3(0, v.y, 0));

    // Tracks turn the hull on the spot; reversing keeps the steering as a driver expects.
    const float turn = driving ? steering_ * drive.turnRate * dt : 0.0f;
    if (turn != 0) {
        // Multiplying the yaw from the left turns the hull about the world's up axis even when it
        // is tilted on a slope.
        const Quat yaw = glm::angleAxis(glm::radians(turn), Vec3(0, 1, 0));
        body->moveRotation(yaw * body->rotation());
    }
    // Yaw spin is dropped so knocks do not keep the hull turning; pitch and roll stay with the
    // physics.
    const Vec3 w = body->angularVelocity();
    body->setAngularVelocity(Vec3(w.x, 0, w.z));
}

} // namespace tf
