#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tf {

class MeshRenderer;

// Rolls a tank's tracks and wheels with the way its object moves: each side's treads scroll
// and its wheels turn by the distance that side covered this frame (driving and turning on
// the spot alike), whatever moves the tank (a body, a navigation agent, a script).
class TrackAnimator final : public Component {
public:
    TrackAnimator() = default;

    // side: the track's signed distance right of the tank's centre; pitch: world units per
    // texture repeat along the belt.
    void addTrack(MeshRenderer& belt, float side, float pitch);
    void addWheel(GameObject& wheel, float radius, float side);

    void lateUpdate() override;

private:
    struct Track {
        Ref<MeshRenderer> belt;
        float side;
        float pitch;
    };
    struct Wheel {
        Ref<GameObject> object;
        float radius;
        float side;
        float angle = 0;
    };
    std::vector<Track> tracks_;
    std::vector<Wheel> wheels_;
    Vec3 lastPosition_{0};
    Vec3 lastForward_{0, 0, 1};
    bool seen_ = false;
};

} // namespace tf
