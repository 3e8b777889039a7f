#pragma once

#include <array>

#include "game/enemies/EnemySlotStatics.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace tf {
class Animator;
class Rigidbody;
} // namespace tf

namespace game {

class EnemyTargetMaterial;

// What the player's gun sees: on the detection volume before the turret, it highlights the
// enemies that enter, cues the fire button while no shell is in flight, keeps the focus flags
// of the bullet camera and the tutorial's focused truck, and lets the held flamethrower burn
// the enemies that stay inside (slots 1 and 2 never together).
class detectEnemy : public tf::Component {
public:
    detectEnemy() = default;

    // The fire button's animator state that cues the player to fire.
    static constexpr const char* kFireCue = "Fbtnanimation";

    tf::Material redTankMat;
    // The material last restored; taken from each leaving enemy.
    tf::Material tankBaseMat;
    // The on-screen fire button; when not assigned, the tutorial director's fireBtn or else the
    // active object named "Firebtn".
    tf::Ref<tf::GameObject> fireBtn;
    // The player tank's body, stopped when an enemy comes into view in levels 1 and 3.
    tf::Ref<tf::Rigidbody> controller;

    // Physics events, with the other collider; everything but the slot tags, "Truck" and
    // "oiltank" is ignored.
    void onTriggerEnter(tf::Collider& other) override;
    void onTriggerStay(tf::Collider& other) override;
    void onTriggerExit(tf::Collider& other) override;

    // The object a "Truck" collider stands for: the outermost of its object and the ancestors
    // above it that carry the tag too.
    static tf::GameObject& truckOf(tf::GameObject& collider);

    // Where slot n's hull last stood inside the volume (world space), and whether it has been
    // seen there since the level began; slots outside 1 to 10 are never seen.
    bool lastSeenAt(int slot, tf::Vec3& where) const;

private:
    void enemyEntered(tf::GameObject& enemy);
    void enemyLeft(tf::GameObject& enemy);
    void truckEntered(tf::GameObject& truck);
    void truckLeft();
    void oiltankLeft();
    // The level's lesson stops the tank when an enemy comes into view (levels 1 and 3).
    void stopForLesson(int level);
    // The fire button's animator, given the cue states when it has none.
    tf::Animator& cue();

    struct Sighting {
        tf::Vec3 at{0};
        bool seen = false;
    };
    std::array<Sighting, kEnemySlotCount + 1> sightings_{};
};

// The enemy's paint on its object or nearest ancestor; throws when there is none.
EnemyTargetMaterial& targetMaterialOf(tf::GameObject& enemy);

} // namespace game
