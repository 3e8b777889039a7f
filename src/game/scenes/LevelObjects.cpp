/*
 * Turns level data into scene objects: a "Levels" root, one object per level, and under it the
 * enemies and props. Each enemy is a root holding a live tank and a hidden wreck, which are handed
 * with their turret and muzzle to addEnemyComponents; the running gear is connected last, as it
 * needs the agent found on the root. Level numbers above 50 are arcade waves, which get an extra
 * hull component and a list of their enemies. Finished level objects are left inactive for other
 * code to switch on.
 */
#include "game/scenes/LevelObjects.h"

#include <array>
#include <cstdio>
#include <string>

#include "game/data/LevelData.h"
#include "game/enemies/CarriedHull.h"
#include "game/enemies/EnemyActive.h"
#include "game/enemies/EnemyComponents.h"
#include "game/enemies/movingstrip.h"
#include "game/enemies/wheelmove.h"
#include "game/scenes/MapMarks.h"
#include "game/scenes/PickupObjects.h"
#include "game/scenes/PropObjects.h"
#include "game/scenes/SceneShapes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/kits/BurnOut.h"
#include "platform/kits/FloatingLabel.h"
#include "platform/kits/MapIcon.h"
#include "platform/kits/TankModel.h"
#include "platform/kits/TrackAnimator.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ProceduralTextures.h"

namespace game {

namespace {

// The enemy's tracks scroll and its wheels turn while its agent drives it, by the game's own
// track and wheel components rather than the kit's animator.
void addRunningGear(tf::GameObject& real, tf::NavAgent& agent)
{
    // Only direct children of the tank are looked at, matched by exact name, so a part that is
    // renamed or nested deeper would stay still.
    for (const auto& child : real.children()) {
        const std::string& name = child->name();
        if (name == "TrackLeft" || name == "TrackRight") {
            child->addComponent<movingstrip>().agent = agent;
        } else if (name == "Wheel" || name == "Sprocket" || name == "Idler") {
            child->addComponent<wheelmove>();
        }
    }
    // Switched off so that two components do not move the same tracks and wheels.
    if (tf::Ref<tf::TrackAnimator> kit = real.getComponent<tf::TrackAnimator>()) {
        kit->setEnabled(false);
    }
}

// Enemies wear a rust-red family of paints, a shade apart by slot, so they read as enemies at
// a glance and not as one copied tank.
tf::TankLook enemyLook(int slot, bool charred)
{
    static const std::array<std::array<unsigned, 3>, 3> paints{{
        {0x9c3b26, 0x7d2f1f, 0x5a2418},
        {0xa8472b, 0x86341f, 0x5e2a1a},
        {0x8e3424, 0x6e2a1c, 0x4f2016},
    }};
    // Paint repeats every three slots and silhouette every two, so a whole look recurs after six:
    // slot 4 takes the second paint and silhouette 5, slot 5 the third paint and silhouette 0. The
    // cast keeps the index within the table even for a negative slot.
    const auto& p = paints[static_cast<std::size_t>(slot) % paints.size()];
    tf::TankLook look;
    // Charring changes only the colours and the shine; sizes and silhouette stay those of the
    // slot, so the wreck matches the tank it replaces.
    look.hull = tf::Color::fromHex(charred ? 0x2b2b2b : p[0]);
    look.turret = tf::Color::fromHex(charred ? 0x333231 : p[1]);
    look.barrel = tf::Color::fromHex(charred ? 0x262626 : p[2]);
    look.tracks = tf::Color::fromHex(charred ? 0x1a1a1a : 0x2a2a28);
    look.hullSize = {3.4f, 1.1f, 5.3f};
    look.turretSize = {2.2f, 0.9f, 2.4f};
    look.barrelLength = 2.9f;
    look.barrelRadius = 0.15f;
    look.silhouette = slot % 2 == 0 ? 5 : 0;
    look.specular = charred ? 0.04f : 0.3f;
    return look;
}

// The charred wreck: tilted, the turret knocked askew, smoking, and burning for a while.
void buildWreck(tf::GameObject& wreck, int slot)
{
    // The tilt is put on this child and not on the wreck itself, so the smoke and fire beside it
    // stay upright.
    tf::GameObject& body = wreck.addChild("WreckBody");
    body.transform().setLocalEulerAngles({4, 0, 7});
    const tf::TankModel model = tf::buildTankModel(body, enemyLook(slot, true));
    // The shift is added to the place the model builder chose, so it follows a change in the
    // model's proportions.
    model.turret->transform().setLocalPosition(model.turret->transform().localPosition() +
                                               tf::Vec3(0.3f, -0.1f, -0.3f));
    model.turret->transform().setLocalEulerAngles({-6, 25, 12});
    model.barrel->transform().setLocalEulerAngles({14, 0, 0});
    if (tf::Ref<tf::TrackAnimator> still = body.getComponent<tf::TrackAnimator>()) {
        still->setEnabled(false);
    }
    tf::GameObject& smoke = wreck.addChild("Smoke");
    smoke.transform().setLocalPosition({0, 2, 0});
    smoke.addComponent<tf::ParticleSystem>(tf::ParticlePresets::smoke());
    tf::GameObject& fire = wreck.addChild("Fire");
    fire.transform().setLocalPosition({0.2f, 1.6f, -0.8f});
    fire.addComponent<tf::ParticleSystem>(tf::ParticlePresets::fire());
    // Only the fire gets a BurnOut, of nine seconds; the smoke has none.
    fire.addComponent<tf::BurnOut>().seconds = 9;
}

tf::GameObject& buildEnemy(tf::GameObject& level, const EnemyData& enemy, bool arcadeWave)
{
    // The slot makes the tag, "E3" for slot 3, which serves both as the root's name and as the tag
    // of the live tank inside it.
    const std::string tag = "E" + std::to_string(enemy.slot);
    tf::GameObject& root = level.addChild(tag);
    placeAt(root, enemy.pose);

    tf::GameObject& real = root.addChild("ERaaltank");
    real.setTag(tag);
    const tf::TankModel model = tf::buildTankModel(real, enemyLook(enemy.slot, false));
    // Raising the centre by half the height of 2.4 sets the bottom of the box level with the
    // tank's origin.
    real.addComponent<tf::BoxCollider>(tf::Vec3(4, 2.4f, 5.4f)).setCenter({0, 1.2f, 0});
    tf::Rigidbody& body = real.addComponent<tf::Rigidbody>();
    body.setMass(12000);
    // A kinematic body is not pushed by forces or gravity; it moves only when code moves it.
    body.setKinematic(true);
    // The arcade's waves, where a hull lost below the ground ends the run; the campaign's
    // levels keep their loose hulls, as their autopilot times were taken with them.
    if (arcadeWave) {
        real.addComponent<CarriedHull>();
    }

    tf::GameObject& turret = *model.turret;
    tf::GameObject& muzzle = turret.addChild("Bullet_Fire_Pos");
    // The muzzle point hangs from the turret and so turns with it. The barrel's and muzzle's local
    // offsets are simply added, which takes no account of any rotation of the barrel.
    muzzle.transform().setLocalPosition(model.barrel->transform().localPosition() +
                                        model.muzzle->transform().localPosition());

    tf::GameObject& wreck = root.addChild("EDummytank");
    buildWreck(wreck, enemy.slot);
    // The wreck is built in advance and kept hidden beside the live tank, so showing it needs no
    // building during play.
    wreck.setActive(false);

    tf::FloatingLabel::attach(root, 4.2f);
    root.addComponent<tf::MapIcon>(mapMarks::kEnemy, tf::MapIconShape::Dot, 7.0f);

    EnemyParts parts{root, real, wreck, turret, muzzle};
    // Pickups are children of the level and not of the enemy, so hiding the enemy's root does not
    // hide them. Their pointers are filled in only when the data has such a pickup.
    if (enemy.healthPickup) {
        parts.healthPickup = &buildPickup(level, "healthpickup", *enemy.healthPickup);
    }
    if (enemy.firePickup) {
        parts.firePickup = &buildPickup(level, "FlameThrowerPickUp", *enemy.firePickup);
    }
    addEnemyComponents(parts, enemy);
    // Must follow addEnemyComponents: nothing before it in this function adds a NavAgent to the
    // root, and the result is dereferenced unchecked.
    addRunningGear(real, *root.getComponent<tf::NavAgent>());
    root.setActive(enemy.active);
    return root;
}

} // namespace

std::vector<tf::GameObject*> buildEnemies(tf::GameObject& levelObject, const LevelData& level)
{
    std::vector<tf::GameObject*> out;
    for (const EnemyData& enemy : level.enemies) {
        // Level 50 still builds campaign enemies; 51 is the first to build them as an arcade wave.
        out.push_back(&buildEnemy(levelObject, enemy, level.number > 50));
    }
    return out;
}

bool levelShownWith(int level, int opened)
{
    // An opened level of 0 counts as 1, so only level 1 is shown. Opened at 55, level 60 is shown
    // as well but level 50 is not; opened at 12, only level 12 is.
    if (opened < 1 || opened > kLevelCount) {
        opened = 1;
    }
    return level == opened || (level > 50 && opened > 50);
}

std::vector<tf::GameObject*>
buildLevelObjects(tf::Scene& scene, const std::vector<LevelData>& levels, std::optional<int> opened)
{
    tf::GameObject& parent = scene.createObject("Levels");
    std::vector<tf::GameObject*> out;
    for (const LevelData& level : levels) {
        char name[16];
        std::snprintf(name, sizeof name, "Level%02d", level.number);
        tf::GameObject& o = parent.addChild(name);
        // A level that cannot be shown still gets its named, empty object and its entry in the
        // result, so the result keeps one entry per level in the order of levels. Without opened,
        // every level is filled in.
        if (opened && !levelShownWith(level.number, *opened)) {
            o.setActive(false);
            out.push_back(&o);
            continue;
        }
        const std::vector<tf::GameObject*> enemies = buildEnemies(o, level);
        // A wave's object carries its wave, which the slots and the respawn reach once the
        // wave is activated.
        if (level.number > 50) {
            EnemyActive& wave = o.addComponent<EnemyActive>();
            for (tf::GameObject* enemy : enemies) {
                wave.enemies.emplace_back(enemy);
            }
        }
        buildProps(o, level);
        // Switched off only after the enemies and props are in place; each enemy keeps its own
        // active flag from the data for when the level is activated.
        o.setActive(false);
        out.push_back(&o);
    }
    return out;
}

} // namespace game
