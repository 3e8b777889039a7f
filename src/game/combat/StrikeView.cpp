#include "game/combat/StrikeView.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace game {

StrikeView::Lens StrikeView::lensOf(const tf::Camera& camera)
{
    return {camera.fieldOfView, camera.nearClip, camera.farClip, camera.depth, camera.cullingMask};
}

StrikeView& StrikeView::hold(const tf::Vec3& ride, const Lens& lens, const tf::Vec3& strike,
                             const tf::Ref<tf::GameObject>& hud)
{
    tf::GameObject& o = tf::createObject("StrikeView");
    // Back along the way the shell came, which it has just shown to be clear, and a little up:
    // the ride ends a step from the target, inside the wreck it leaves.
    const tf::Vec3 incoming = strike - ride;
    const float length = glm::length(incoming);
    const tf::Vec3 back = length > 1e-3f ? incoming / length : tf::Vec3(0, 0, 1);
    o.transform().setPosition(strike - back * kStandOff + tf::Vec3(0, kRise, 0));
    tf::Camera& camera = o.addComponent<tf::Camera>();
    camera.fieldOfView = lens.fieldOfView;
    camera.nearClip = lens.nearClip;
    camera.farClip = lens.farClip;
    camera.depth = lens.depth;
    camera.cullingMask = lens.cullingMask;
    StrikeView& view = o.addComponent<StrikeView>();
    view.hud = hud;
    view.strike = strike;
    o.transform().lookAt(strike);
    return view;
}

void StrikeView::lateUpdate()
{
    // Real seconds: the game may still crawl from the ride's slow motion. The first frame is
    // the ride's own last one, in which a kill that ends the level may only now hide the HUD.
    held_ += tf::Time::unscaledDeltaTime();
    const bool first = frames_++ == 0;
    const tf::GameObject* shown = hud.get();
    if (held_ >= kHoldSeconds || (!first && shown && shown->activeInHierarchy())) {
        tf::destroy(gameObject());
        return;
    }
    transform().lookAt(strike);
}

} // namespace game
