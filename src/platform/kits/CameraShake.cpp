#include "platform/kits/CameraShake.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace tf {

void CameraShake::start()
{
    if (!camera) {
        camera = Ref<GameObject>(gameObject());
    }
    startPosition = camera->transform().localPosition();
    initialDuration = duration;
}

void CameraShake::DoShake()
{
    shakeNow = true;
    startSequence(shake());
}

Sequence CameraShake::shake()
{
    while (duration > 0) {
        camera->transform().setLocalPosition(startPosition + Random::insideUnitSphere() * power);
        duration -= Time::deltaTime() * slowDownAmount;
        co_await nextFrame();
    }
    shakeNow = false;
    duration = initialDuration;
    camera->transform().setLocalPosition(startPosition);
}

} // namespace tf
