#include "platform/kits/TankBuilder.h"

#include "platform/core/GameObject.h"
#include "platform/kits/GunSightCamera.h"
#include "platform/kits/TankGun.h"
#include "platform/kits/TankSounds.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralTextures.h"

namespace tf {

namespace {

GameObject& part(GameObject& parent, const char* name, PrimitiveType shape, const Color& colour,
                 const Vec3& position, const Vec3& scale, const Vec3& euler = Vec3(0))
{
    GameObject& o = parent.addChild(name);
    Material m;
    m.color = colour;
    o.addComponent<MeshRenderer>(shape, m);
    o.transform().setLocalPosition(position);
    o.transform().setLocalScale(scale);
    o.transform().setLocalEulerAngles(euler);
    return o;
}

void addTracks(GameObject& root, const TankLook& look)
{
    const Vec3 h = look.hullSize;
    const float trackW = h.x * 0.22f;
    const float trackH = h.y * 0.7f;
    static const TexturePtr tread = ProceduralTextures::treads(Color::fromHex(0x262624),
                                                               Color::fromHex(0x111110));
    for (const float side : {-1.0f, 1.0f}) {
        const float x = side * (h.x - trackW) / 2;
        GameObject& track = part(root, side < 0 ? "TrackLeft" : "TrackRight",
                                 PrimitiveType::BevelBox, look.tracks, Vec3(x, trackH / 2, 0),
                                 Vec3(trackW, trackH, h.z));
        track.getComponent<MeshRenderer>()->material.texture = tread;
        for (int i = 0; i < 5; ++i) {
            const float z = -h.z * 0.4f + static_cast<float>(i) * h.z * 0.2f;
            part(root, "Wheel", PrimitiveType::Cylinder, Color::fromHex(0x3b3b38),
                 Vec3(x + side * trackW * 0.52f, trackH * 0.45f, z),
                 Vec3(trackH * 0.7f, trackW * 0.05f, trackH * 0.7f), Vec3(0, 0, 90));
        }
    }
}

void addFlag(GameObject& turret, const TankLook& look)
{
    const Vec3 t = look.turretSize;
    GameObject& mount = turret.addChild("Flag");
    mount.transform().setLocalPosition(Vec3(t.x * 0.35f, t.y, -t.z * 0.42f));
    part(mount, "FlagPole", PrimitiveType::Cylinder, Color::fromHex(0x2b2b2b), Vec3(0, 1.1f, 0),
         Vec3(0.06f, 1.1f, 0.06f));
    // The cloth hangs off the pole towards the tank's rear, picture facing sideways.
    GameObject& cloth = part(mount, "FlagCloth", PrimitiveType::Box, Color{1, 1, 1, 1},
                             Vec3(0, 1.75f, -0.75f), Vec3(0.03f, 0.9f, 1.44f));
    cloth.getComponent<MeshRenderer>()->material.texture = look.flag;
}

} // namespace

TankModel buildTankModel(GameObject& root, const TankLook& look)
{
    TankModel m;
    const Vec3 h = look.hullSize;
    const float hullBase = h.y * 0.35f;
    part(root, "Hull", PrimitiveType::BevelBox, look.hull, Vec3(0, hullBase + h.y / 2, 0),
         Vec3(h.x * 0.8f, h.y, h.z * 0.96f));
    addTracks(root, look);

    GameObject& turret = root.addChild("Turret");
    turret.transform().setLocalPosition(Vec3(0, hullBase + h.y, -h.z * 0.08f));
    const Vec3 t = look.turretSize;
    part(turret, "TurretBody", PrimitiveType::BevelBox, look.turret, Vec3(0, t.y / 2, 0), t);
    part(turret, "Antenna", PrimitiveType::Cylinder, Color::fromHex(0x222222),
         Vec3(-t.x * 0.35f, t.y + 0.8f, -t.z * 0.3f), Vec3(0.04f, 0.8f, 0.04f));
    if (look.flag) {
        addFlag(turret, look);
    }

    GameObject& barrel = turret.addChild("Barrel");
    barrel.transform().setLocalPosition(Vec3(0, t.y * 0.5f, t.z * 0.45f));
    const float d = look.barrelRadius * 2;
    part(barrel, "Tube", PrimitiveType::Cylinder, look.barrel, Vec3(0, 0, look.barrelLength / 2),
         Vec3(d, look.barrelLength / 2, d), Vec3(90, 0, 0));
    part(barrel, "MuzzleBrake", PrimitiveType::BevelBox, look.barrel, Vec3(0, 0, look.barrelLength),
         Vec3(d * 1.8f, d * 1.4f, d * 2.2f));
    GameObject& muzzle = barrel.addChild("BarrelOut");
    muzzle.transform().setLocalPosition(Vec3(0, 0, look.barrelLength + d * 2));

    GameObject& lights = root.addChild("Headlights");
    for (const float side : {-1.0f, 1.0f}) {
        Material glow;
        glow.color = Color{1, 0.95f, 0.7f, 1};
        glow.unlit = true;
        GameObject& lamp = lights.addChild("Lamp");
        lamp.addComponent<MeshRenderer>(PrimitiveType::Sphere, glow);
        lamp.transform().setLocalPosition(Vec3(side * h.x * 0.3f, hullBase + h.y * 0.8f, h.z / 2));
        lamp.transform().setLocalScale(Vec3(0.3f));
    }
    lights.setActive(false);

    m.turret = &turret;
    m.barrel = &barrel;
    m.muzzle = &muzzle;
    m.headlights = &lights;
    return m;
}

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
    const float hullBase = h.y * 0.35f;
    const float d = look.barrelRadius * 2;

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
