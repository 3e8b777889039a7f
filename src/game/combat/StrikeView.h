#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tf {
class Camera;
class Transform;
} // namespace tf

namespace game {

// The bullet camera's last view, held on the strike for a moment after its shell is gone, so
// the fireball of a level's last kill is seen up close rather than cut to the chase view far
// off. It draws while the HUD stays hidden (as the level's end keeps it; a kill that leaves
// the battle going gives the HUD back at once) and for at most kHoldSeconds of real time.
class StrikeView final : public tf::Component {
public:
    static constexpr float kHoldSeconds = 1.2f;
    // How far back from the strike, and how far above it, the view is held.
    static constexpr float kStandOff = 12;
    static constexpr float kRise = 2.5f;

    // What the held view copies of the ride's camera.
    struct Lens {
        float fieldOfView = 60;
        float nearClip = 0.1f;
        float farClip = 900;
        float depth = 0;
        std::uint32_t cullingMask = ~0u;
    };
    static Lens lensOf(const tf::Camera& camera);

    // A view like the ride's camera (its lens, over the same cameras), on the ride's line a
    // little back from the strike and looking at it; hud is what ends it by showing.
    static StrikeView& hold(const tf::Vec3& ride, const Lens& lens, const tf::Vec3& strike,
                            const tf::Ref<tf::GameObject>& hud);

    tf::Ref<tf::GameObject> hud;
    tf::Vec3 strike{0};

    void lateUpdate() override;

private:
    float held_ = 0;
    int frames_ = 0;
};

} // namespace game
