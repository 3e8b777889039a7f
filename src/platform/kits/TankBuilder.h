#pragma once

#include "platform/core/Math.h"
#include "platform/kits/Ammunition.h"
#include "platform/kits/TankController.h"
#include "platform/kits/TankModel.h"

namespace tf {

class GameObject;
class Rigidbody;
class TankGun;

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

// Builds a complete kit tank under root: the model of buildTankModel, the gun-sight camera
// ("DashboardCam"), a box collider and a Rigidbody of the given mass, a TankController, a TankGun
// with the catalogue and TankSounds. root's name, tag and pose are left to the caller.
TankParts buildTank(GameObject& root, const TankLook& look, const TankDrive& drive, float mass,
                    AmmunitionCatalogue ammunition);

} // namespace tf
