#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tf {

class Camera;

// One chase view: how high above and how far behind the target the camera rides.
struct ChaseView {
    float height = 5;
    float distance = 10;
};

// The chase camera rig: after every update it moves its object to followHeight above and
// followDistance behind its target (along the target's flat forward axis) and looks at a point
// lookAtHeight above the target. With smoothFollow it eases there (positionDamping, per
// second) instead of snapping. The view Camera sits on this object or a child, so a
// CameraShake can move the child without fighting the follow.
class ChaseCamera final : public Component {
public:
    ChaseCamera() = default;

    Ref<GameObject> target;
    float followHeight = 5;
    float followDistance = 10;
    float lookAtHeight = 1.5f;
    bool smoothFollow = true;
    float positionDamping = 6;
    float rotationDamping = 8;
    // Views that nextView() steps through.
    std::vector<ChaseView> views{{5, 10}, {8, 14}, {4, 5}};

    // Applies the next entry of views.
    void nextView();
    int viewIndex() const { return viewIndex_; }
    // Jumps to the follow pose at once (after placing the target).
    void snap();

    // The camera on this object or below it (the view camera).
    Camera* viewCamera() const;

    void lateUpdate() override;

private:
    Vec3 desiredPosition(const GameObject& t) const;
    void place(float dt, bool immediate);

    int viewIndex_ = -1;
    bool placed_ = false;
};

} // namespace tf
