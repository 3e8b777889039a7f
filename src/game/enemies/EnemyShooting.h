#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/StaticReset.h"

namespace tf {
class AudioSource;
class Collider;
struct Prefab;
} // namespace tf

namespace game {

// An enemy turret's fire: it faces the player's tank while some turret has the player in
// range, and while the tank is inside its own range volume (a trigger on the same object) it
// fires one shell per cycle: waitForStart, the shot, 0.3 s recoil, 3 s smoke, 2 s, and again
// unless the player has been destroyed. Every start of a cycle runs a cycle of its own.
class EnemyShooting : public tf::Component {
public:
    EnemyShooting() = default;

    // Some turret has the player in range: every turret that may shoot faces the player.
    inline static bool gotyou = false;

    tf::Ref<tf::GameObject> Ptank;
    tf::Ref<tf::GameObject> turrent;
    tf::Ref<tf::GameObject> smoke;
    std::shared_ptr<const tf::Prefab> projectile;
    tf::Ref<tf::GameObject> Bullet_Fire_Pos;
    tf::Ref<tf::AudioSource> EfireSound;
    // Fire disabled: no turning to the player, no reaction to the range volume.
    bool notShoot = false;
    // Fire permitted: a cycle shoots only while this is set.
    bool startShoot = true;
    // Seconds before each shot.
    float waitForStart = 0;

    // Speed of a fired shell, units per second.
    static constexpr float kShellSpeed = 120;

    void start() override;
    void lateUpdate() override;
    void onTriggerEnter(tf::Collider& other) override;
    void onTriggerExit(tf::Collider& other) override;

    // Starts one more fire cycle.
    void startMainRoutine();
    // Ends every fire cycle of this turret.
    void stopAllRoutines();

    static void resetStatics() { gotyou = false; }

private:
    inline static tf::StaticReset resetHook{&EnemyShooting::resetStatics};

    tf::Sequence eS();
    void shoot();
};

} // namespace game
