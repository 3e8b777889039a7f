/*
 * Turns a bare object into a drivable tank. The visual model is built first, since the sight
 * camera hangs on its barrel, the gun sits on its turret and the controller needs its headlights
 * node. The returned struct only points at these parts and owns none of them.
 */
#include "platform/kits/TankBuilder.h"

#include "platform/core/GameObject.h"
#include "platform/kits/GunSightCamera.h"
#include "platform/kits/TankGun.h"
#include "platform/kits/TankSounds.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace tf {

TankParts buildTank(GameObject& root, const TankLook& look, const TankDrive& drive, float mass,
                    AmmunitionCatalogue ammunition)
{
    TankParts p;
    p.root = &root;
    const TankModel model = buildTankModel(root, look);
    GameObject& turret = *model.turret;
    GameObject& barrel = *model.barrel;
    GameObject& muzzle = *model.muzzle;
    GameObject& lights = *model.headlights;
    const Vec3 h = look.hullSize;
    // The model puts its deck at 1.35 times the hull height, so the collider does the same: for a
    // height of 1 the box runs from 0 to 1.35.
    const float hullBase = h.y * 0.35f;
    const float d = look.barrelRadius * 2;

    // As a child of the barrel, the sight follows both turret yaw and gun elevation.
    GameObject& sight = barrel.addChild("DashboardCam");
    sight.transform().setLocalPosition(Vec3(0, d * 2.5f, look.barrelLength * 0.3f));
    Camera& sightCam = sight.addComponent<Camera>();
    sightCam.fieldOfView = 30;
    sightCam.depth = 1;
    sight.addComponent<GunSightCamera>();
    sight.setActive(false);

    auto& box = root.addComponent<BoxCollider>(Vec3(h.x, h.y + hullBase, h.z));
    box.setCenter(Vec3(0, (h.y + hullBase) / 2, 0));
    Rigidbody& body = root.addComponent<Rigidbody>();
    body.setMass(mass);
    body.setAngularDrag(4);
    body.setInterpolation(Interpolation::Interpolate);

    TankController& controller = root.addComponent<TankController>();
    controller.drive = drive;
    controller.headlights = Ref<GameObject>(lights);

    // Sitting on the turret below the root, the gun can reach the controller and the body through
    // its parent lookups in awake().
    TankGun& gun = turret.addComponent<TankGun>();
    gun.mainGun = Ref<GameObject>(turret);
    gun.barrel = Ref<GameObject>(barrel);
    gun.barrelOut = Ref<GameObject>(muzzle);
    gun.tankRigid = Ref<Rigidbody>(body);
    gun.ammunition = std::move(ammunition);
    root.addComponent<TankSounds>();

    p.body = &body;
    p.controller = &controller;
    p.gun = &gun;
    p.turret = &turret;
    p.barrel = &barrel;
    p.muzzle = &muzzle;
    p.gunSight = &sight;
    p.headlights = &lights;
    return p;
}

} // namespace tf
