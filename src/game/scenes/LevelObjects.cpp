#include "game/scenes/LevelObjects.h"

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
#include "platform/kits/FloatingLabel.h"
#include "platform/kits/MapIcon.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ProceduralTextures.h"

namespace game {

namespace {

const tf::Color kRust = tf::Color::fromHex(0x9c3b26);
const tf::Color kRustDark = tf::Color::fromHex(0x6e2a1c);
const tf::Color kCharred = tf::Color::fromHex(0x2b2b2b);
const tf::Color kTrack = tf::Color::fromHex(0x2a2a28);

// Tracks whose treads scroll while the enemy drives, and wheels that turn with them.
void addRunningGear(tf::GameObject& real, tf::NavAgent& agent)
{
    static const tf::TexturePtr tread = tf::ProceduralTextures::treads(
        tf::Color::fromHex(0x262624), tf::Color::fromHex(0x111110));
    tf::Material rubber;
    rubber.color = kTrack;
    rubber.texture = tread;
    for (const float side : {-1.0f, 1.0f}) {
        tf::GameObject& track = shape(real, side < 0 ? "TrackL" : "TrackR", tf::PrimitiveType::Box,
                                      {side * 1.7f, 0.45f, 0}, {0.6f, 0.9f, 5.4f}, rubber);
        track.addComponent<movingstrip>().agent = agent;
        for (int i = 0; i < 5; ++i) {
            tf::GameObject& wheel = real.addChild("Wheel");
            wheel.transform().setLocalPosition({side * 2.02f, 0.42f, -2.1f + 1.05f * float(i)});
            shape(wheel, "Rim", tf::PrimitiveType::Cylinder, {}, {0.66f, 0.05f, 0.66f},
                  tf::Color::fromHex(0x3b3b38))
                .transform()
                .setLocalEulerAngles({0, 0, 90});
            // A spoke shows the wheel turning.
            shape(wheel, "Spoke", tf::PrimitiveType::Box, {side * 0.05f, 0, 0},
                  {0.04f, 0.56f, 0.12f}, tf::Color::fromHex(0x5a5a55));
            wheel.addComponent<wheelmove>();
        }
    }
}

tf::GameObject& buildEnemy(tf::GameObject& level, const EnemyData& enemy, bool arcadeWave)
{
    const std::string tag = "E" + std::to_string(enemy.slot);
    tf::GameObject& root = level.addChild(tag);
    placeAt(root, enemy.pose);

    tf::GameObject& real = root.addChild("ERaaltank");
    real.setTag(tag);
    shape(real, "Hull", tf::PrimitiveType::BevelBox, {0, 0.85f, 0}, {3.2f, 1.1f, 5.2f}, kRust);
    real.addComponent<tf::BoxCollider>(tf::Vec3(4, 2.4f, 5.4f)).setCenter({0, 1.2f, 0});
    tf::Rigidbody& body = real.addComponent<tf::Rigidbody>();
    body.setMass(12000);
    body.setKinematic(true);
    // The arcade's waves, where a hull lost below the ground ends the run; the campaign's
    // levels keep their loose hulls, as their autopilot times were taken with them.
    if (arcadeWave) {
        real.addComponent<CarriedHull>();
    }

    tf::GameObject& turret = real.addChild("Turret");
    turret.transform().setLocalPosition({0, 1.85f, 0});
    shape(turret, "TurretShell", tf::PrimitiveType::BevelBox, {}, {2.2f, 0.9f, 2.4f}, kRustDark);
    shape(turret, "Barrel", tf::PrimitiveType::Cylinder, {0, 0.1f, 2.6f}, {0.28f, 1.5f, 0.28f},
          kRustDark)
        .transform()
        .setLocalEulerAngles({90, 0, 0});
    tf::GameObject& muzzle = turret.addChild("Bullet_Fire_Pos");
    muzzle.transform().setLocalPosition({0, 0.1f, 4.3f});

    tf::GameObject& wreck = root.addChild("EDummytank");
    shape(wreck, "Hull", tf::PrimitiveType::BevelBox, {0, 0.7f, 0}, {3.2f, 1.0f, 5.2f}, kCharred)
        .transform()
        .setLocalEulerAngles({4, 0, 7});
    shape(wreck, "Turret", tf::PrimitiveType::BevelBox, {0.3f, 1.5f, -0.4f}, {2.1f, 0.8f, 2.3f},
          kCharred)
        .transform()
        .setLocalEulerAngles({-6, 25, 12});
    tf::GameObject& smoke = wreck.addChild("Smoke");
    smoke.transform().setLocalPosition({0, 2, 0});
    smoke.addComponent<tf::ParticleSystem>(tf::ParticlePresets::smoke());
    wreck.setActive(false);

    tf::FloatingLabel::attach(root, 4.2f);
    root.addComponent<tf::MapIcon>(mapMarks::kEnemy, tf::MapIconShape::Dot, 5.0f);

    EnemyParts parts{root, real, wreck, turret, muzzle};
    if (enemy.healthPickup) {
        parts.healthPickup = &buildPickup(level, "healthpickup", *enemy.healthPickup);
    }
    if (enemy.firePickup) {
        parts.firePickup = &buildPickup(level, "FlameThrowerPickUp", *enemy.firePickup);
    }
    addEnemyComponents(parts, enemy);
    addRunningGear(real, *root.getComponent<tf::NavAgent>());
    root.setActive(enemy.active);
    return root;
}

} // namespace

std::vector<tf::GameObject*> buildEnemies(tf::GameObject& levelObject, const LevelData& level)
{
    std::vector<tf::GameObject*> out;
    for (const EnemyData& enemy : level.enemies) {
        out.push_back(&buildEnemy(levelObject, enemy, level.number > 50));
    }
    return out;
}

std::vector<tf::GameObject*> buildLevelObjects(tf::Scene& scene,
                                               const std::vector<LevelData>& levels)
{
    tf::GameObject& parent = scene.createObject("Levels");
    std::vector<tf::GameObject*> out;
    for (const LevelData& level : levels) {
        char name[16];
        std::snprintf(name, sizeof name, "Level%02d", level.number);
        tf::GameObject& o = parent.addChild(name);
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
        o.setActive(false);
        out.push_back(&o);
    }
    return out;
}

} // namespace game
