#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tf {

class ChaseCamera;
class Image;
class TankGun;

// The kit demo's own controls around the kit: V cycles the three chase views and the gun
// sight, Z zooms the view camera like a scope (with the vignette), P pauses, and the reload
// ring follows the gun's clock.
class KitDemoDirector final : public Component {
public:
    static constexpr float zoomStep = 25;

    Ref<ChaseCamera> chase;
    Ref<GameObject> gunSight;
    Ref<TankGun> gun;
    Ref<Image> reloadRing;

    int view() const { return view_; }
    bool zoomed() const { return zoomed_; }

    void update() override;

private:
    void nextView();
    void toggleZoom();

    int view_ = 0;
    bool zoomed_ = false;
};

} // namespace tf
