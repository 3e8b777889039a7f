/*
 * Equips tanks for target detection while the scene is built. The player's turret gets a trigger
 * box whose detector is handed the highlight paint, the tank's body and, when given, the fire
 * button. Each enemy gets a record of its hull paint, the parts wearing it and a marker. The
 * detector later swaps the paint and shows the marker through that record, and comes back here for
 * the fire button's animator.
 */
#include "game/detection/DetectionSetup.h"

#include <memory>

#include "game/detection/EnemyTargetMaterial.h"
#include "game/detection/detectEnemy.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace game {

namespace {

constexpr float kPulsePeriod = 0.8f;
constexpr float kPulseScale = 1.14f;

bool samePaint(const tf::Material& a, const tf::Material& b)
{
    // Colour, texture and emission decide; parts that differ in specular or unlit alone count as
    // one paint and get the hull's material on restore.
    return a.color == b.color && a.texture == b.texture && a.emission == b.emission;
}

tf::GameObject& addMarker(tf::GameObject& liveTank, float height)
{
    tf::GameObject& marker = liveTank.addChild("TargetMarker");
    marker.transform().setLocalPosition({0, height, 0});
    // A cone pointing down at the enemy.
    marker.transform().setLocalEulerAngles({180, 0, 0});
    marker.transform().setLocalScale({1.1f, 1.4f, 1.1f});
    tf::Material m = highlightMaterial();
    m.unlit = true;
    marker.addComponent<tf::MeshRenderer>(tf::PrimitiveType::Cone, m);
    marker.setActive(false);
    return marker;
}

} // namespace

tf::Material highlightMaterial()
{
    tf::Material m;
    m.color = tf::Color{1.0f, 0.12f, 0.08f, 1};
    m.emission = tf::Color{0.7f, 0.05f, 0.02f, 1};
    m.specular = 0.3f;
    return m;
}

detectEnemy& addDetectionVolume(tf::GameObject& tankRoot, tf::GameObject& turret,
                                tf::GameObject* fireButton, const DetectionVolumeShape& shape)
{
    tf::GameObject& volume = turret.addChild("DetectionVolume");
    tf::BoxCollider& box = volume.addComponent<tf::BoxCollider>(shape.size);
    // The box grows both ways from its centre, so half the length is added to the start: 0 + 150 /
    // 2 = 75 by default, covering 0 to 150 ahead of the pivot.
    box.setCenter({0, shape.lift, shape.start + shape.size.z / 2});
    box.setTrigger(true);

    detectEnemy& detect = volume.addComponent<detectEnemy>();
    detect.redTankMat = highlightMaterial();
    detect.controller = tankRoot.getComponent<tf::Rigidbody>();
    if (fireButton) {
        detect.fireBtn = *fireButton;
        addFireCue(*fireButton);
    }
    return detect;
}

EnemyTargetMaterial& addEnemyTargetMaterial(tf::GameObject& liveTank, float markerHeight)
{
    EnemyTargetMaterial& target = liveTank.addComponent<EnemyTargetMaterial>();
    const std::vector<tf::MeshRenderer*> meshes =
        liveTank.getComponentsInChildren<tf::MeshRenderer>(true);
    if (!meshes.empty()) {
        target.tankmat = meshes.front()->material;
    }
    // One restore material for all: only the parts in the hull's paint take the highlight.
    for (tf::MeshRenderer* mesh : meshes) {
        if (samePaint(mesh->material, target.tankmat)) {
            target.tankMesh.emplace_back(mesh->gameObject());
        }
    }
    // Added after the meshes are collected, so the cone never joins the parts to be painted.
    target.marker = addMarker(liveTank, markerHeight);
    return target;
}

tf::Animator& addFireCue(tf::GameObject& fireButton)
{
    tf::Animator* animator = fireButton.getComponent<tf::Animator>().get();
    if (!animator) {
        animator = &fireButton.addComponent<tf::Animator>();
    }
    if (animator->hasState(detectEnemy::kFireCue)) {
        return *animator;
    }
    // An animator that already has a layer keeps its own states and gains the pulse alone.
    if (animator->layerCount() == 0) {
        auto idle = std::make_shared<tf::AnimationClip>("Idle");
        idle->scale("", 0, tf::Vec3(1));
        animator->addState("Idle", idle);
    }
    auto pulse = std::make_shared<tf::AnimationClip>(detectEnemy::kFireCue, tf::WrapMode::Loop);
    // Full size at 0 s, 1.14 times at 0.4 s and full size again at 0.8 s, so the loop closes
    // without a jump.
    pulse->scale("", 0, tf::Vec3(1))
        .scale("", kPulsePeriod / 2, tf::Vec3(kPulseScale, kPulseScale, 1))
        .scale("", kPulsePeriod, tf::Vec3(1));
    animator->addState(detectEnemy::kFireCue, pulse);
    return *animator;
}

} // namespace game
