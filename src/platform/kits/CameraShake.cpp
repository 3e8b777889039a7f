#include "platform/kits/CameraShake.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace tf {

void CameraShake::start()
{
    captureRest();
}

void CameraShake::captureRest()
{
    if (captured_) {
        return;
    }
    if (!camera) {
        camera = Ref<GameObject>(gameObject());
    }
    startPosition = camera->transform().localPosition();
    initialDuration = duration;
    captured_ = true;
}

void CameraShake::DoShake()
{
    if (!enabled) {
        return;
    }
    // A shot in the camera's first frame comes before start(); the rest pose is taken now.
    captureRest();
    shakeNow = true;
    if (!startSequence(shake())) {
        shakeNow = false; // an inactive object runs no sequence
    }
}

void CameraShake::onDisable()
{
    // Deactivation stops the sequences mid-shake; end the shake as they would have.
    if (shakeNow && !gameObject().activeInHierarchy()) {
        endShake();
    }
}

void CameraShake::endShake()
{
    shakeNow = false;
    duration = initialDuration;
    if (GameObject* c = camera.get()) {
        c->transform().setLocalPosition(startPosition);
    }
}

Sequence CameraShake::shake()
{
    while (duration > 0) {
        if (GameObject* c = camera.get()) {
            c->transform().setLocalPosition(startPosition + Random::insideUnitSphere() * power);
        }
        duration -= Time::deltaTime() * slowDownAmount;
        co_await nextFrame();
    }
    endShake();
}

} // namespace tf
