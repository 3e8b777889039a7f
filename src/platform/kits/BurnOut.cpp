/*
 * Starts the object's particle system on each enable and counts the burn time down in update(),
 * stopping the system once, in the frame the countdown reaches zero.
 */
#include "platform/kits/BurnOut.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"

namespace tf {

void BurnOut::onEnable()
{
    left_ = seconds;
    if (Ref<ParticleSystem> fire = gameObject().getComponent<ParticleSystem>()) {
        fire->play();
    }
}

void BurnOut::update()
{
    if (left_ <= 0) {
        return;
    }
    left_ -= Time::deltaTime();
    if (left_ <= 0) {
        if (Ref<ParticleSystem> fire = gameObject().getComponent<ParticleSystem>()) {
            fire->stop();
        }
    }
}

} // namespace tf
