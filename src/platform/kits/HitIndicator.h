#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticReset.h"

namespace tf {

class Image;

// Shows where a hit on the player came from: a red arrow on a ring round the screen's centre,
// turned towards the shot's origin as the camera sees it, fading in about a second, and a
// clang from the AudioSource on its object. The game reports hits with report().
class HitIndicator final : public Component {
public:
    HitIndicator() = default;

    Ref<Image> arrow;
    float ringRadius = 210; // canvas units from the centre
    float seconds = 1.1f;

    // A hit on the player by a shot that came from origin (world space).
    static void report(const Vec3& origin);
    // Degrees clockwise from straight ahead (up on screen) of origin as seen by a camera at
    // position looking along forward.
    static float bearing(const Vec3& position, const Vec3& forward, const Vec3& origin);

    void lateUpdate() override;

private:
    inline static bool pending_ = false;
    inline static Vec3 origin_{0};
    inline static StaticReset reset_{[] { pending_ = false; }};
    Vec3 shown_{0};
    float age_ = 1e6f;
};

} // namespace tf
