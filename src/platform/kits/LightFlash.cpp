/*
 * Replays a light's fade from full intensity each time the component is enabled.
 */
#include "platform/kits/LightFlash.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/PointLight.h"

namespace tf {

void LightFlash::onEnable()
{
    age_ = 0;
    if (Ref<PointLight> light = gameObject().getComponent<PointLight>()) {
        // A negative peak_ means not read yet; later the light may hold a faded value, so it is
        // read only once.
        if (peak_ < 0) {
            peak_ = light->intensity;
        }
        light->intensity = peak_;
        light->setEnabled(true);
    }
}

void LightFlash::update()
{
    Ref<PointLight> light = gameObject().getComponent<PointLight>();
    if (!light || !light->enabled()) {
        return;
    }
    age_ += Time::deltaTime();
    // Squared below, so at half time a quarter of the peak is left. The small minimum keeps
    // seconds = 0 from dividing by zero.
    const float left = 1.0f - std::clamp(age_ / std::max(seconds, 1e-3f), 0.0f, 1.0f);
    light->intensity = peak_ * left * left;
    if (left <= 0) {
        light->setEnabled(false);
    }
}

} // namespace tf
