#pragma once

#include "game/detection/DetectionSetup.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tf {
class ParticleSystem;
} // namespace tf

namespace game {

class detectEnemy;

// Throws the flamethrower's flame as far as it burns: the held flame burns every enemy inside the
// detection volume, so the jet on the muzzle stretches to the farthest one burning, and falls
// back to a short tongue when nothing is. Only the particles change; the burn is the detector's.
class FlameJet : public tf::Component {
public:
    FlameJet() = default;

    // The render layer of the jet, which the minimap leaves out: seen from above, a long jet is
    // a streak across the streets.
    static constexpr int kLayer = 27;

    tf::Ref<detectEnemy> detector;
    // Reach with nothing burning, and the longest jet (the detection volume's length).
    float restingReach = 14;
    float longestReach = DetectionVolumeShape{}.size.z;

    // The reach the jet is thrown to now: the farthest burning enemy, or the resting reach.
    float targetReach() const;

    void update() override;

private:
    void throwTo(tf::ParticleSystem& jet, float reach) const;
};

} // namespace game
