#pragma once

#include "platform/core/Math.h"
#include "platform/kits/Ammunition.h"
#include "platform/kits/TankController.h"
#include "platform/render/Texture.h"

namespace tf {

class GameObject;
class Rigidbody;
class TankGun;

// Paint and proportions of a tank; sizes are full extents (width x, height y, length z).
struct TankLook {
    Color hull = Color::fromHex(0x5b6b3a);
    Color turret = Color::fromHex(0x6a7b45);
    Color tracks = Color::fromHex(0x2a2a28);
    Color barrel = Color::fromHex(0x4a5530);
    Vec3 hullSize{3.2f, 1.2f, 5.4f};
    Vec3 turretSize{2.2f, 0.9f, 2.4f};
    float barrelLength = 3.2f;
    float barrelRadius = 0.14f;
    // The picture on a flag flown from the turret's rear; no flag when null.
    TexturePtr flag;
};

// What buildTank made, for wiring (the gun-sight camera starts inactive).
struct TankParts {
    GameObject* root = nullptr;
    Rigidbody* body = nullptr;
    TankController* controller = nullptr;
    TankGun* gun = nullptr;
    GameObject* turret = nullptr;
    GameObject* barrel = nullptr;
    GameObject* muzzle = nullptr;
    GameObject* gunSight = nullptr;
    GameObject* headlights = nullptr;
};

// The visible parts buildTank makes, for a tank that is only looked at (a showroom).
struct TankModel {
    GameObject* turret = nullptr;
    GameObject* barrel = nullptr;
    GameObject* muzzle = nullptr;
    GameObject* headlights = nullptr;
};

// Builds the look of a kit tank under root: bevelled hull, two tracks with wheels, a turret
// with a barrel, muzzle brake, antenna and (with look.flag) a flag, the muzzle point and the
// headlights (inactive). No physics, controls or sounds.
TankModel buildTankModel(GameObject& root, const TankLook& look);

// Builds a complete kit tank under root: the model above, the gun-sight camera
// ("DashboardCam"), a box collider and a Rigidbody of the given mass, a TankController, a TankGun
// with the catalogue and TankSounds. root's name, tag and pose are left to the caller.
TankParts buildTank(GameObject& root, const TankLook& look, const TankDrive& drive, float mass,
                    AmmunitionCatalogue ammunition);

} // namespace tf
