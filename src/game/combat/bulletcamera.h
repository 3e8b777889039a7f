#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/combat/StrikeView.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticReset.h"

namespace tf {
class AnimationClip;
} // namespace tf

namespace game {

class Level_Manger;

// The camera that rides a player's shell. Each shell picks one of the camera moves at random
// when it starts; on the first frame the bullet camera is requested (bulletcameraeffect's
// OnBCamera) it slows the game to 5 %, hides the HUD, and shows the ride: the move plays on
// Bcamera, a child of the shell, which keeps looking at what the shell is heading for. The
// shell's explosion puts the clock back; the camera ends with the shell, its view held on the
// strike a moment longer when that strike wins the level.
class bulletcamera : public tf::Component {
public:
    bulletcamera() = default;

    // The game clock's speed during the ride.
    static constexpr float kSlowMotion = 0.05f;

    tf::Ref<tf::GameObject> Bcamera;
    std::vector<std::shared_ptr<const tf::AnimationClip>> Actions;
    std::shared_ptr<const tf::AnimationClip> AtoPlay;
    int index = 0;
    tf::Ref<Level_Manger> manager;

    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;

    bool riding() const { return riding_; }

    // The last ride's end: where its camera was, its lens and the strike, and the frame.
    struct Strike {
        tf::Vec3 camera{0};
        StrikeView::Lens lens;
        tf::Vec3 at{0};
        std::int64_t frame = 0;
    };
    inline static std::optional<Strike> lastStrike;
    // A won level's completion calls it: a ride that ended on the strike just now leaves its
    // view held there for a moment. Only then, so the battle's own cameras never change.
    static void holdLastStrike(const tf::Ref<tf::GameObject>& hud);
    static void resetStatics() { lastStrike.reset(); }

private:
    void startRide();
    // Where the shell is heading: the first thing along its flight, or a point ahead.
    void chooseTarget();
    tf::Vec3 targetPoint() const;
    inline static tf::StaticReset resetHook{&bulletcamera::resetStatics};

    bool riding_ = false;
    // The ride camera's lens, for the view held on the strike once the camera is gone.
    std::optional<StrikeView::Lens> lens_;
    tf::Ref<tf::GameObject> target_;
    // The point looked at: relative to target_ while it exists, else in the world.
    tf::Vec3 aimPoint_{0};
};

// The camera moves a shell's bullet camera chooses from, each a few real seconds long.
const std::vector<std::shared_ptr<const tf::AnimationClip>>& bulletCameraMoves();

// Adds the inactive bullet camera (a camera with the moves' animator) and the bulletcamera
// component to a shell template's root.
void addBulletCamera(tf::GameObject& shell);

} // namespace game
