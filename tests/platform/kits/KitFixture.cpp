/*
 * Builds the scene the kit tests share: ground, the player's tank, a chase camera rig and a HUD
 * with a joystick bound to that tank. The stick helpers then drive it through injected touches, as
 * a player's finger would.
 */
#include "KitFixture.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/kits/CameraShake.h"
#include "platform/kits/ChaseCamera.h"
#include "platform/kits/Joystick.h"
#include "platform/kits/KitPrefabs.h"
#include "platform/kits/TankGun.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace tf::test {

KitFixture::KitFixture()
{
    Input::reset();
    GameObject& ground = createObject("Ground");
    ground.addComponent<BoxCollider>(Vec3(400, 1, 400));
    // The box is 1 high, so centred at -0.5 its top lies at y 0, and the tank starts just above
    // it.
    ground.transform().setPosition(Vec3(0, -0.5f, 0));

    GameObject& root = createObject("PlayerTank");
    root.setTag("Ptank");
    tank = buildTank(root, TankLook{}, TankDrive{}, 12000, KitPrefabs::standardCatalogue());
    root.transform().setPosition(Vec3(0, 0.05f, 0));

    GameObject& rig = createObject("CameraRig");
    chase = &rig.addComponent<ChaseCamera>();
    chase->target = Ref<GameObject>(root);
    GameObject& view = rig.addChild("MainCamera");
    view.setTag("MainCamera");
    view.addComponent<Camera>();
    shake = &view.addComponent<CameraShake>();

    GameObject& hud = createObject("HUD");
    hud.addComponent<Canvas>();
    GameObject& stick = hud.addChild("Joystick");
    // The offset counts from the bottom edge of a 720 high screen: a stickY of 600 gives -120,
    // which lands at 600 again, where holdStick presses.
    stick.addComponent<RectTransform>().place(Vec2(0, 1), Vec2(200, 200),
                                              Vec2(stickX, stickY - 720));
    stick.addComponent<Image>();
    joystick = &stick.addComponent<Joystick>();
    GameObject& knob = stick.addChild("Knob");
    knob.addComponent<RectTransform>().place(Vec2(0.5f, 0.5f), Vec2(80, 80));
    // The knob covers the stick's centre and would otherwise take the touch meant for the stick.
    knob.addComponent<Image>().raycastTarget = false;
    joystick->knob = knob.getComponent<RectTransform>();
    joystick->bind(tank.controller, tank.gun);
    frames(1);
}

KitFixture::~KitFixture()
{
    Input::reset();
}

// Leaves finger 1 down, so the stick stays deflected until releaseStick. The frame between press
// and move lets the stick take the touch first.
void KitFixture::holdStick(float dx, float dy)
{
    Input::injectTouchDown(1, Vec2(stickX, stickY));
    frames(1);
    Input::injectTouchMove(1, Vec2(stickX + dx, stickY + dy));
    frames(1);
}

void KitFixture::releaseStick()
{
    Input::injectTouchUp(1);
    frames(1);
}

} // namespace tf::test
