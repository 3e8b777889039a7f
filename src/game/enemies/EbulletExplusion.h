#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/StaticReset.h"

namespace tf {
class Collider;
} // namespace tf

namespace game {

class Level_Manger;

// An enemy shell's impact, on the shell's hit volume (a trigger child of the flying body), and
// the player's health. Each entry into a volume of the player's tank costs 5 health and leaves
// the shell flying on, hidden; an obstacle ends it. While the health is 5 or less every live
// shell that has not yet done so destroys the player's tank, and 2 s later the level fails or,
// in an arcade wave with a network, the respawn is offered. The body is removed 10 s after the
// shell starts.
class EbulletExplusion : public tf::Component {
public:
    EbulletExplusion() = default;

    // The player's health.
    inline static float PHealth = 150;
    // The player's tank has been destroyed.
    inline static bool fail = false;
    // The shell created last; the respawn is called on it.
    inline static tf::Ref<EbulletExplusion> instance;

    static constexpr float kDamage = 5;
    static constexpr float kRespawnHealth = 150;
    // Seconds from the shell's start to the removal of its body.
    static constexpr float kLifetime = 10;

    tf::Ref<tf::GameObject> explosioneffect;
    // The shell's visible part, hidden when it strikes the player.
    tf::Ref<tf::GameObject> mesh;
    tf::Ref<Level_Manger> Manger;
    bool checkFail = false;

    void awake() override;
    void start() override;
    void update() override;
    void onTriggerEnter(tf::Collider& other) override;

    // Removes the shell's body, with this hit volume.
    void destroyBullet();
    // Brings the destroyed player back with 150 health; enemies fire again 2 s later.
    void respawn();
    // The respawn through the latest shell, or through the level controller alone once that
    // shell has been removed: a rewarded video outlasts a shell's 10 s.
    static void respawnPlayer();
    // Every enemy of the current wave that stands in the level fires again.
    static void enemyshootingOn();

    static void resetStatics()
    {
        PHealth = 150;
        fail = false;
        instance = {};
    }

private:
    inline static tf::StaticReset resetHook{&EbulletExplusion::resetStatics};

    void hitPlayer();
    tf::Sequence btouch();
    void EBTouch();
    tf::Sequence blast();
    static void restorePlayer(const tf::Ref<Level_Manger>& controller, EbulletExplusion* shell);
    static tf::Sequence fireAgainLater();
    void destroyPlayerTank();
    void afterPlayerDestroyed();
    tf::GameObject& body() const;

    float startedAt_ = 0;
};

} // namespace game
