/*
 * Times how long the hull has been non-kinematic and then fixes it back on its root.
 */
#include "game/enemies/CarriedHull.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void CarriedHull::update()
{
    tf::Rigidbody* body = getComponent<tf::Rigidbody>().get();
    if (!body || body->isKinematic()) {
        // Any kinematic frame restarts the count, so the time must run unbroken.
        looseFor_ = 0;
        return;
    }
    looseFor_ += tf::Time::deltaTime();
    if (looseFor_ >= settleAfter) {
        looseFor_ = 0;
        body->setKinematic(true);
        settle();
    }
}

void CarriedHull::settle()
{
    tf::Transform& hull = transform();
    if (tf::GameObject* root = gameObject().parent()) {
        tf::Transform& t = root->transform();
        // Read before the root moves, since moving a parent carries its child along. The root
        // keeps its own height and takes just the yaw.
        const tf::Vec3 at = hull.position();
        t.setPositionAndRotation({at.x, t.position().y, at.z},
                                 tf::quatFromEuler({0, hull.eulerAngles().y, 0}));
    }
    hull.setLocalPosition(tf::Vec3(0));
    hull.setLocalRotation(tf::Quat(1, 0, 0, 0));
}

} // namespace game
