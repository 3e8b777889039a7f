/*
 * Polls the demo's keys every update, with one view index and one zoom flag deciding what they may
 * do. The view key is ignored while zoomed, so the gun sight never opens over a zoomed camera.
 */
#include "app/KitDemoDirector.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/kits/ChaseCamera.h"
#include "platform/kits/KitKeyMap.h"
#include "platform/kits/TankGun.h"
#include "platform/render/Camera.h"
#include "platform/render/Vignette.h"
#include "platform/ui/Image.h"

namespace tf {

void KitDemoDirector::update()
{
    if (Input::getActionDown(KitKeyMap::view) && !zoomed_) {
        nextView();
    }
    if (Input::getActionDown(KitKeyMap::zoom)) {
        toggleZoom();
    }
    if (Input::getActionDown(KitKeyMap::pause)) {
        Time::setTimeScale(Time::timeScale() > 0 ? 0.0f : 1.0f);
    }
    const TankGun* g = gun.get();
    // The fill is the loaded share of the reload: 1 s of 4 s gives 0.25.
    if (Image* ring = reloadRing.get(); g && ring && g->selected()) {
        ring->setFillAmount(TankGun::loadingTime / g->selected()->reloadTime);
    }
}

void KitDemoDirector::nextView()
{
    // Index 3 is the gun sight; entering it leaves the chase camera's view alone, so four presses
    // advance that camera three times.
    view_ = (view_ + 1) % 4;
    const bool sight = view_ == 3;
    if (Camera* c = chase->viewCamera()) {
        c->setEnabled(!sight);
    }
    gunSight->setActive(sight);
    if (!sight) {
        chase->nextView();
    }
}

void KitDemoDirector::toggleZoom()
{
    if (view_ == 3) {
        nextView(); // the scope works on the chase view
    }
    Camera* c = chase->viewCamera();
    zoomed_ = !zoomed_;
    // A relative step, so the second press undoes the first: 60 becomes 35, then 60 again.
    c->fieldOfView += zoomed_ ? -zoomStep : zoomStep;
    if (Vignette* v = c->getComponent<Vignette>().get()) {
        v->setEnabled(zoomed_);
    }
}

} // namespace tf
