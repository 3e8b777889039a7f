/*
 * Builds a small shooting range with a yard, five targets and a tank for the player to drive. The
 * tank, camera rig and on-screen controls are created first and then joined by references: the
 * joystick drives the tank's controller and gun, and the gun and its sight get the turret area and
 * crosshair. A shell's hit travels from the gun's callback to the struck target's hit(). The
 * director comes last, as it refers to parts of all three.
 */
#include "app/KitDemo.h"

#include <string>
#include <vector>

#include "app/KitDemoDirector.h"
#include "app/KitDemoTarget.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/kits/CameraShake.h"
#include "platform/kits/ChaseCamera.h"
#include "platform/kits/FloatingLabel.h"
#include "platform/kits/GunSightCamera.h"
#include "platform/kits/Joystick.h"
#include "platform/kits/KitHud.h"
#include "platform/kits/KitPrefabs.h"
#include "platform/kits/MapIcon.h"
#include "platform/kits/MiniMap.h"
#include "platform/kits/TankBuilder.h"
#include "platform/kits/TankGun.h"
#include "platform/kits/TurretControlArea.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Vignette.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tf {

namespace {

void buildYard(Scene& scene)
{
    RenderSettings::reset();
    RenderSettings::sky = {Color::fromHex(0x5b8fd6), Color::fromHex(0xcfe3f5)};
    RenderSettings::ambientLight = Color::fromHex(0xb8b0a0);

    GameObject& sun = scene.createObject("Sun");
    sun.transform().setEulerAngles(Vec3(50, -30, 0));
    sun.addComponent<Light>();

    GameObject& ground = scene.createObject("Ground");
    Material asphalt;
    asphalt.texture = ProceduralTextures::asphaltNoise(Color::fromHex(0x4a4f57));
    asphalt.textureScale = Vec2(120, 120);
    asphalt.specular = 0.03f;
    ground.addComponent<MeshRenderer>(PrimitiveType::Plane, asphalt);
    ground.transform().setLocalScale(Vec3(30, 1, 30));
    // The box is 0.2 thick and centred 0.1 below the object, so its top face lies at y 0, level
    // with the visible plane.
    ground.addComponent<BoxCollider>(Vec3(10, 0.2f, 10)).setCenter(Vec3(0, -0.1f, 0));
    ground.setTag("OB");

    const Color crate = Color::fromHex(0xa8743f);
    for (int i = 0; i < 6; ++i) {
        GameObject& c = scene.createObject("Crate");
        Material m;
        m.color = crate;
        c.addComponent<MeshRenderer>(PrimitiveType::BevelBox, m);
        c.addComponent<BoxCollider>();
        // A row along x from -24 to 21 in steps of 9. The height of 1 is half the crate's size of
        // 2, so each stands on the ground.
        c.transform().setPosition(Vec3(-24 + 9.0f * static_cast<float>(i), 1, 18));
        c.transform().setLocalScale(Vec3(2));
        c.setTag("OB");
    }
}

// Builds one target around an unscaled root at ground level. The stretched box is a child, so its
// scale does not reach the collider, the map icon or the label, which belong to the root. The
// index goes into both the name and the tag, giving "E1" for the first.
void addTarget(Scene& scene, int index, const Vec3& at)
{
    GameObject& t = scene.createObject("Target " + std::to_string(index));
    t.setTag("E" + std::to_string(index));
    t.transform().setPosition(at);
    GameObject& body = t.addChild("Body");
    Material rust;
    rust.color = Color::fromHex(0x9a3b2a);
    body.addComponent<MeshRenderer>(PrimitiveType::BevelBox, rust);
    body.transform().setLocalPosition(Vec3(0, 1, 0));
    body.transform().setLocalScale(Vec3(3, 2, 4.5f));
    // Repeats the body's size and centre by hand, so what shells hit matches what is seen; change
    // both together. The box ends at height 2, below the label's 3.2.
    t.addComponent<BoxCollider>(Vec3(3, 2, 4.5f)).setCenter(Vec3(0, 1, 0));
    t.addComponent<KitDemoTarget>();
    t.addComponent<MapIcon>();
    FloatingLabel::attach(t, 3.2f);
}

} // namespace

void buildKitDemoScene(Scene& scene)
{
    Input::reset();
    buildYard(scene);
    for (int i = 1; i <= 5; ++i) {
        // Spreads the five targets from x -30 to 30, 15 apart. The remainder of i / 2 staggers
        // them in depth: 1, 3 and 5 stand at z 51, while 2 and 4 stand at z 45.
        const float x = -30 + 15.0f * static_cast<float>(i - 1);
        addTarget(scene, i, Vec3(x, 0, 45 + 6.0f * static_cast<float>(i % 2)));
    }

    GameObject& player = scene.createObject("PlayerTank");
    player.setTag("Ptank");
    TankParts tank = buildTank(player, TankLook{}, TankDrive{}, 12000,
                               KitPrefabs::standardCatalogue());
    player.transform().setPosition(Vec3(0, 0.1f, 0));
    player.addComponent<MapIcon>(Color{0.25f, 0.95f, 0.35f, 1}, MapIconShape::Arrow, 4.0f);
    tank.gun->onShellHit = [](GameObject& struck) {
        // The ground and the crates carry no KitDemoTarget, so the search gives null for them and
        // the shot is ignored.
        if (KitDemoTarget* t = struck.getComponentInParent<KitDemoTarget>().get()) {
            t->hit();
        }
    };

    GameObject& rig = scene.createObject("CameraRig");
    ChaseCamera& chase = rig.addComponent<ChaseCamera>();
    chase.target = Ref<GameObject>(player);
    // The camera and its shake sit on a child while the chase component sits on the rig, so each
    // has a transform of its own.
    GameObject& view = rig.addChild("MainCamera");
    view.setTag("MainCamera");
    view.addComponent<Camera>().fieldOfView = 55;
    view.addComponent<Vignette>().setEnabled(false);
    view.addComponent<CameraShake>();

    // Built after the tank because the links run both ways: the joystick needs the controller and
    // gun, and the gun needs the turret area.
    const KitHud hud = buildKitHud();
    hud.joystick->bind(tank.controller, tank.gun);
    tank.gun->turretArea = Ref<TurretControlArea>(hud.turretArea);
    // Neither the sight object nor its GunSightCamera is tested for null here, so buildTank has to
    // supply both.
    tank.gunSight->getComponent<GunSightCamera>()->crosshair = Ref<GameObject>(*hud.crosshair);

    GameObject& mapObj = scene.createObject("MiniMap");
    MiniMap& map = mapObj.addComponent<MiniMap>();
    map.target = Ref<GameObject>(player);
    // The map object stands outside the canvas and only refers to the rectangle the controls
    // reserve for it.
    map.viewRect = Ref<RectTransform>(hud.minimapRect);

    GameObject& hint = hud.canvas->addChild("Hint");
    hint.addComponent<RectTransform>().place(Vec2(0, 0), Vec2(520, 40), Vec2(280, 34));
    Text& text = hint.addComponent<Text>("Kit demo: drive, aim and fire. F1 for the keys.");
    text.fontSize = 22;
    text.outline = true;

    GameObject& director = scene.createObject("KitDemo");
    KitDemoDirector& d = director.addComponent<KitDemoDirector>();
    d.chase = Ref<ChaseCamera>(chase);
    d.gunSight = Ref<GameObject>(*tank.gunSight);
    d.gun = Ref<TankGun>(*tank.gun);
    d.reloadRing = Ref<Image>(hud.reloadRing);
}

} // namespace tf
