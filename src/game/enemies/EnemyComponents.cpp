#include "game/enemies/EnemyComponents.h"

#include "game/data/LevelData.h"
#include "game/detection/DetectionSetup.h"
#include "game/enemies/EnemyShell.h"
#include "game/enemies/EnemyShooting.h"
#include "game/enemies/EnemySlotHealth.h"
#include "game/enemies/navmeshagent.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"

namespace game {

namespace {

// Slower than the player's tanks, so a player can always get away.
constexpr float kEnemySpeed = 5;
// Half the hull's diagonal width, so agents pass each other and corners without overlapping.
constexpr float kEnemyRadius = 2.6f;
// A chasing enemy pulls up short of the player's tank rather than ramming it, and a returning
// one stops near its post.
constexpr float kEnemyStoppingDistance = 9;

tf::Ref<tf::GameObject> optionalRef(tf::GameObject* obj)
{
    return obj ? tf::Ref<tf::GameObject>(*obj) : tf::Ref<tf::GameObject>();
}

tf::GameObject& muzzleSmoke(tf::GameObject& muzzle)
{
    tf::GameObject& smoke = muzzle.addChild("Smoke");
    tf::ParticleSettings s = tf::ParticlePresets::smoke();
    s.playOnAwake = true;
    smoke.addComponent<tf::ParticleSystem>(s);
    smoke.setActive(false);
    return smoke;
}

void addFire(const EnemyParts& parts, const EnemyData& enemy)
{
    tf::GameObject& turret = parts.turret;
    auto& fire = turret.addComponent<EnemyShooting>();
    fire.projectile = enemyShell();
    fire.Bullet_Fire_Pos = tf::Ref<tf::GameObject>(parts.muzzle);
    fire.smoke = tf::Ref<tf::GameObject>(muzzleSmoke(parts.muzzle));
    fire.waitForStart = enemy.waitForStart;
    fire.notShoot = enemy.notShoot;
    fire.startShoot = enemy.startShoot;

    auto& sound = turret.addComponent<tf::AudioSource>();
    sound.clip = tf::SoundBank::shared().get("cannon");
    sound.spatialBlend = 1;
    sound.minDistance = 20;
    sound.maxDistance = 400;
    if (enemy.rangeRadius > 0) {
        // The range looks only for the player's tank, never for the cover it overlaps.
        auto& range = turret.addComponent<tf::SphereCollider>(enemy.rangeRadius);
        range.setTrigger(true);
        range.setSensesBodiesOnly(true);
    }
}

void addMovement(const EnemyParts& parts, const EnemyData& enemy)
{
    // Every enemy has both: the destruction switches them off.
    auto& agent = parts.root.addComponent<tf::NavAgent>();
    agent.setSpeed(kEnemySpeed);
    agent.setAcceleration(6);
    agent.setAngularSpeed(90);
    agent.setRadius(kEnemyRadius);
    agent.setStoppingDistance(kEnemyStoppingDistance);
    auto& patrol = parts.root.addComponent<navmeshagent>();
    patrol.agent = tf::Ref<tf::NavAgent>(agent);
    // An enemy that holds its ground keeps its agent, given no destination: the others steer
    // round it instead of through it.
    if (!enemy.patrols) {
        patrol.setEnabled(false);
    }
}

} // namespace

void addEnemyComponents(const EnemyParts& parts, const EnemyData& enemy)
{
    addEnemyTargetMaterial(parts.realTank);
    EnemySlotSetup setup;
    setup.liveTank = tf::Ref<tf::GameObject>(parts.realTank);
    setup.wreck = tf::Ref<tf::GameObject>(parts.wreck);
    setup.firePickUp = optionalRef(parts.firePickup);
    setup.healthPickup = optionalRef(parts.healthPickup);
    setup.authoredDamage = enemy.damagePerHit;
    addEnemySlotHealth(parts.root, enemy.slot, setup);
    addFire(parts, enemy);
    addMovement(parts, enemy);
}

} // namespace game
