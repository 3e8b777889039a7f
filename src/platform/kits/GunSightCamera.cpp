/*
 * Ties the crosshair's active state to this component's enable and disable callbacks, and looks up
 * the Camera on the same object at each call.
 */
#include "platform/kits/GunSightCamera.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace tf {

Camera* GunSightCamera::camera() const
{
    return getComponent<Camera>().get();
}

void GunSightCamera::showCrosshair(bool on)
{
    if (GameObject* c = crosshair.get()) {
        c->setActive(on);
    }
}

void GunSightCamera::onEnable()
{
    showCrosshair(true);
}

void GunSightCamera::onDisable()
{
    showCrosshair(false);
}

} // namespace tf
