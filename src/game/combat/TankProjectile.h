#pragma once

#include <memory>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticReset.h"

namespace tf {
class Rigidbody;
struct Collision;
struct Prefab;
} // namespace tf

namespace game {

class Level_Manger;

// A shell of the player's gun. It takes its explosion and lifetime from the gun's catalogue
// entry whose template made it, reports what it strikes first by the struck object's tag
// (enemy slots through the hit flags E1Targeted ... E10Targeted, trucks and oil tanks through
// the tutorial director), and explodes at that contact or when its lifetime is over: time
// scale back to 1, the effect, a push to every body within 5 units, and the shell is removed.
class TankProjectile : public tf::Component {
public:
    TankProjectile() = default;

    // Hit flag of slot n: a shell struck "En"; slot n consumes it on its next frame.
    inline static bool E1Targeted = false;
    inline static bool E2Targeted = false;
    inline static bool E3Targeted = false;
    inline static bool E4Targeted = false;
    inline static bool E5Targeted = false;
    inline static bool E6Targeted = false;
    inline static bool E7Targeted = false;
    inline static bool E8Targeted = false;
    inline static bool E9Targeted = false;
    inline static bool E10Targeted = false;

    // The hit flag of slot 1 to 10; throws std::out_of_range for any other.
    static bool& targeted(int slot);
    // The slot a tag names ("E1" ... "E10"), or 0.
    static int slotOfTag(std::string_view tag);

    // Radius of the explosion's body query, whatever explosionRadius is.
    static constexpr float kQueryRadius = 5;
    static constexpr float kUpwardsModifier = 0.3f;

    tf::Ref<tf::Rigidbody> rigid;
    std::shared_ptr<const tf::Prefab> explosionEffect;
    float explosionForce = 300000;
    float explosionRadius = 5;
    int lifeTimeOfTheBullet = 5;
    float lifeTime = 0;
    tf::Ref<Level_Manger> manager;

    void onEnable() override;
    void start() override;
    void update() override;
    void onCollisionEnter(const tf::Collision& collision) override;

    bool exploded() const { return exploded_; }
    void explode();

    static void resetStatics();

private:
    inline static tf::StaticReset resetHook{&TankProjectile::resetStatics};

    void registerHit(const std::string& tag);
    void showHud();

    bool exploded_ = false;
};

} // namespace game
