#pragma once

#include <string>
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
// followDistance behind its target (along the flat heading of the target's child named
// aimChild, its turret, or of the target itself) and looks at a point lookAtHeight above the
// target. Level geometry between the target and the camera pulls the camera in along that
// line, so it never sits inside a wall or a post; a wall nearer than minimumDistance, which it
// cannot get in front of, is opened along the line to the tank while its camera is the view
// (RenderSettings::seeThrough). With smoothFollow it eases there
// (positionDamping, per second) instead of snapping. The view Camera sits on this object or a
// child, so a CameraShake can move the child without fighting the follow.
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
    float yawDamping = 3.5f; // how fast the heading swings round after the turret, per second
    std::string aimChild = "Turret";
    float clearance = 0.6f; // kept between the camera and a wall
    // Never nearer the focus than this: clear of a tank's own hull, turret and flag, so a wall
    // too near behind is opened rather than the view put inside the tank.
    float minimumDistance = 5;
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
    void onDisable() override;

private:
    Vec3 aimDirection(const GameObject& t) const;
    Vec3 followDirection(const GameObject& t, float dt, bool immediate);
    Vec3 unobstructed(const GameObject& t, const Vec3& focus, const Vec3& wanted) const;
    void place(float dt, bool immediate);
    void openSightLine(const Vec3& focus, const Vec3& camera) const;

    int viewIndex_ = -1;
    bool placed_ = false;
    Vec3 heading_{0};
    mutable bool blocked_ = false; // the last placement could not get clear of a wall
};

} // namespace tf
