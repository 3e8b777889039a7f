#pragma once

#include "platform/core/Math.h"
#include "platform/render/Material.h"

namespace tf {
class Animator;
class GameObject;
} // namespace tf

namespace game {

class EnemyTargetMaterial;
class detectEnemy;

// The detection volume in the turret's space: a box of size (width, height, length) that starts
// `start` units ahead of the turret's pivot and is centred `lift` units above it.
struct DetectionVolumeShape {
    tf::Vec3 size{8, 10, 150};
    float start = 0;
    float lift = 1;
};

// Puts the detection volume before the gun of a player tank the kit built: a trigger box on a
// child "DetectionVolume" of the turret, so it turns with the gun, with detectEnemy on it. The
// volume rides on the tank's body: it never reports its own tank, and, as for every trigger on
// a body, the components on the tank's root object hear its events too. fireButton (the HUD's
// "Firebtn") gets the fire cue; without it the detector looks the button up when it first
// needs it. Call inside the scene build, once per player tank.
detectEnemy& addDetectionVolume(tf::GameObject& tankRoot, tf::GameObject& turret,
                                tf::GameObject* fireButton = nullptr,
                                const DetectionVolumeShape& shape = {});

// Gives an enemy's live tank (the object tagged with its slot) its EnemyTargetMaterial: the
// meshes below it painted like its first mesh (the hull) take the highlight, and an inactive
// marker floats `markerHeight` above it. Call inside the scene build, once per enemy.
EnemyTargetMaterial& addEnemyTargetMaterial(tf::GameObject& liveTank, float markerHeight = 6.5f);

// Gives the fire button its cue: an Animator whose default state "Idle" holds the rest pose and
// whose state "Fbtnanimation" pulses the button; rebind() ends the cue. Keeps an existing cue.
tf::Animator& addFireCue(tf::GameObject& fireButton);

// The in-view highlight: a bright, self-lit red.
tf::Material highlightMaterial();

} // namespace game
