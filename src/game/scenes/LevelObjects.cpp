#include "game/scenes/LevelObjects.h"

#include <cstdio>
#include <string>

#include "game/data/LevelData.h"
#include "game/enemies/EnemyActive.h"
#include "game/enemies/EnemyComponents.h"
#include "game/scenes/TargetProps.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/kits/FloatingLabel.h"
#include "platform/kits/MapIcon.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"

namespace game {

namespace {

const tf::Color kRust = tf::Color::fromHex(0x9c3b26);
const tf::Color kRustDark = tf::Color::fromHex(0x6e2a1c);
const tf::Color kCharred = tf::Color::fromHex(0x2b2b2b);

tf::GameObject& shape(tf::GameObject& parent, const std::string& name, tf::PrimitiveType type,
                      const tf::Vec3& at, const tf::Vec3& scale, tf::Color colour)
{
    tf::GameObject& o = parent.addChild(name);
    o.transform().setLocalPosition(at);
    o.transform().setLocalScale(scale);
    tf::Material m;
    m.color = colour;
    o.addComponent<tf::MeshRenderer>(type, m);
    return o;
}

void placeAt(tf::GameObject& o, const Pose& pose)
{
    o.transform().setPosition(pose.position);
    o.transform().setEulerAngles(pose.eulerAngles());
}

tf::GameObject& pickup(tf::GameObject& level, const char* name, const tf::Vec3& at,
                       tf::Color colour)
{
    tf::GameObject& o = shape(level, name, tf::PrimitiveType::BevelBox, {}, tf::Vec3(1.4f), colour);
    o.transform().setPosition(at + tf::Vec3(0, 0.9f, 0));
    o.addComponent<tf::BoxCollider>(tf::Vec3(1)).setTrigger(true);
    o.setActive(false);
    return o;
}

tf::GameObject& buildEnemy(tf::GameObject& level, const EnemyData& enemy)
{
    const std::string tag = "E" + std::to_string(enemy.slot);
    tf::GameObject& root = level.addChild(tag);
    placeAt(root, enemy.pose);

    tf::GameObject& real = root.addChild("ERaaltank");
    real.setTag(tag);
    shape(real, "Hull", tf::PrimitiveType::BevelBox, {0, 0.85f, 0}, {3.2f, 1.1f, 5.2f}, kRust);
    shape(real, "TrackL", tf::PrimitiveType::Box, {-1.7f, 0.45f, 0}, {0.6f, 0.9f, 5.4f},
          tf::Color::fromHex(0x2a2a28));
    shape(real, "TrackR", tf::PrimitiveType::Box, {1.7f, 0.45f, 0}, {0.6f, 0.9f, 5.4f},
          tf::Color::fromHex(0x2a2a28));
    real.addComponent<tf::BoxCollider>(tf::Vec3(4, 2.4f, 5.4f)).setCenter({0, 1.2f, 0});
    tf::Rigidbody& body = real.addComponent<tf::Rigidbody>();
    body.setMass(12000);
    body.setKinematic(true);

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
    root.addComponent<tf::MapIcon>(tf::Color{0.9f, 0.15f, 0.1f, 1}, tf::MapIconShape::Dot, 4.0f);

    EnemyParts parts{root, real, wreck, turret, muzzle};
    if (enemy.healthPickup) {
        parts.healthPickup = &pickup(level, "healthpickup", *enemy.healthPickup,
                                     tf::Color::fromHex(0x5fd35f));
    }
    if (enemy.firePickup) {
        parts.firePickup = &pickup(level, "FlameThrowerPickUp", *enemy.firePickup,
                                   tf::Color::fromHex(0xff8a3d));
    }
    addEnemyComponents(parts, enemy);
    root.setActive(enemy.active);
    return root;
}

tf::GameObject& prop(tf::GameObject& level, const std::string& name, const std::string& tag,
                     const Pose& pose, const tf::Vec3& size, tf::Color colour)
{
    tf::GameObject& o = level.addChild(name);
    placeAt(o, pose);
    o.setTag(tag);
    shape(o, "Body", tf::PrimitiveType::BevelBox, {0, size.y / 2, 0}, size, colour);
    o.addComponent<tf::BoxCollider>(size).setCenter({0, size.y / 2, 0});
    return o;
}

tf::GameObject& volume(tf::GameObject& level, const std::string& name, const tf::Vec3& at,
                       float radius)
{
    tf::GameObject& o = level.addChild(name);
    o.transform().setPosition(at);
    o.addComponent<tf::SphereCollider>(radius).setTrigger(true);
    return o;
}

void buildProps(tf::GameObject& level, const LevelData& data)
{
    for (std::size_t i = 0; i < data.trucks.size(); ++i) {
        prop(level, propName("Truck", i), "Truck", data.trucks[i].pose, {2.6f, 2.8f, 6.5f},
             tf::Color::fromHex(0x7a6a4f));
    }
    for (std::size_t i = 0; i < data.oilTanks.size(); ++i) {
        buildOilTank(level, propName("OilTank", i), data.oilTanks[i]);
    }
    for (std::size_t i = 0; i < data.tents.size(); ++i) {
        buildTent(level, propName("Tent", i), data.tents[i]);
    }
    for (const VolumeData& w : data.waterVolumes) {
        tf::GameObject& o = shape(level, "Water", tf::PrimitiveType::Box, {}, w.size,
                                  tf::Color{0.2f, 0.45f, 0.7f, 0.8f});
        o.transform().setPosition(w.position);
        o.addComponent<tf::BoxCollider>(tf::Vec3(1)).setTrigger(true);
    }
    for (const ZoneData& z : data.decoyZones) {
        volume(level, "DecoyZone", z.position, z.radius);
    }
    if (data.gate) {
        prop(level, "Gate", "Gate", data.gate->pose, data.gate->size, tf::Color::fromHex(0x5a5550));
    }
    for (const MissionTargetData& m : data.missionTargets) {
        prop(level, "MissionTarget", m.tag, m.pose, m.size, tf::Color::fromHex(0x8c7b5a));
    }
    for (const MarkerData& m : data.joystickMarkers) {
        volume(level, m.name, m.position, m.radius);
    }
    if (data.airstrikePickup) {
        pickup(level, "airstrikepickup", *data.airstrikePickup, tf::Color::fromHex(0x4fc3f7));
    }
}

} // namespace

std::vector<tf::GameObject*> buildEnemies(tf::GameObject& levelObject, const LevelData& level)
{
    std::vector<tf::GameObject*> out;
    for (const EnemyData& enemy : level.enemies) {
        out.push_back(&buildEnemy(levelObject, enemy));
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
