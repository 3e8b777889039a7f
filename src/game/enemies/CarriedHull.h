#pragma once

#include "platform/core/Component.h"

namespace game {

// An enemy's live tank rides on its root, which the navigation agent drives. A blast sets the
// hull loose (non-kinematic) and shoves it; left loose, it slides off its root, which goes on
// dragging it round by its transform, wider with every hit, through walls, until the contacts
// push it out below the ground, where nothing can reach it and its wave never ends. So once
// the shove has had its moment the hull is carried again: kinematic, with the root (and so the
// agent, which takes up the nearest point of the mesh) brought to where the hull came to rest,
// facing as the hull faces, and the hull back on it, upright.
class CarriedHull final : public tf::Component {
public:
    CarriedHull() = default;

    // Game seconds a loose hull is left to physics.
    float settleAfter = 2.0f;

    void update() override;

private:
    void settle();

    float looseFor_ = 0;
};

} // namespace game
