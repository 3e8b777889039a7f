#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tf {

class Camera;

// The gun-sight view of one tank: a Camera on an object under the barrel, so it looks where
// the gun points. The object is switched on and off to change to and from the sight; while it
// is on, the crosshair object (a HUD overlay, may be empty) is shown with it.
class GunSightCamera final : public Component {
public:
    GunSightCamera() = default;

    Ref<GameObject> crosshair;

    Camera* camera() const;

    void onEnable() override;
    void onDisable() override;

private:
    void showCrosshair(bool on);
};

} // namespace tf
