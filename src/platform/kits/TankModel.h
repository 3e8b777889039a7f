#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace tf {

class GameObject;
class MeshRenderer;

// Paint and proportions of a tank; sizes are full extents (width x, height y, length z).
// silhouette picks the shape family (hull slopes, turret form, wheels, skirts), so tanks of
// one garage differ in outline and not in paint alone.
struct TankLook {
    Color hull = Color::fromHex(0x5b6b3a);
    Color turret = Color::fromHex(0x6a7b45);
    Color tracks = Color::fromHex(0x2a2a28);
    Color barrel = Color::fromHex(0x4a5530);
    Vec3 hullSize{3.2f, 1.2f, 5.4f};
    Vec3 turretSize{2.2f, 0.9f, 2.4f};
    float barrelLength = 3.2f;
    float barrelRadius = 0.14f;
    int silhouette = 0;
    float specular = 0.32f; // painted steel
    // The picture on a flag flown from the turret's rear; no flag when null.
    TexturePtr flag;
};

// The number of silhouettes buildTankModel knows; others wrap round.
inline constexpr int kTankSilhouettes = 6;

// What buildTankModel made. The turret turns about its origin, the barrel pitches about its;
// muzzle is where shells leave.
struct TankModel {
    GameObject* hull = nullptr;
    GameObject* turret = nullptr;
    GameObject* barrel = nullptr;
    GameObject* muzzle = nullptr;
    GameObject* headlights = nullptr; // inactive until switched on
    float turretHeight = 0;           // top of the turret above the ground
};

// Builds the visible tank under root (ground at root's origin, facing +Z): a hull with sloped
// plates, two track belts with road wheels that roll (a TrackAnimator on root), a turret with
// mantlet, hatch, antenna and (with look.flag) a flag, a barrel with muzzle brake, and the
// headlights (inactive). No colliders, bodies or behaviour.
TankModel buildTankModel(GameObject& root, const TankLook& look);

} // namespace tf
