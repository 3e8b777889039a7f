#include "tools/autopilot/AutopilotControls.h"

#include <cstdint>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/kits/TankController.h"
#include "platform/kits/TankGun.h"
#include "platform/kits/TurretControlArea.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerReceiver.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "tools/Replay.h"

namespace tools {

tf::Button* AutopilotControls::touchable(const std::string& name)
{
    const tf::Ref<tf::GameObject> obj = tf::GameObject::find(name);
    if (!obj || !obj->activeInHierarchy()) {
        return nullptr;
    }
    tf::Button* button = obj->getComponent<tf::Button>().get();
    if (!button || !button->enabled() || !button->interactable()) {
        return nullptr;
    }
    // A finger on its middle must land on it, not on a panel or cover drawn over it.
    const tf::RectTransform* rect = obj->getComponent<tf::RectTransform>().get();
    if (!rect) {
        return nullptr;
    }
    const tf::UiSystem& ui = tf::UiSystem::get();
    const tf::Vec2 screen = ui.screenSize();
    const tf::Rect2D r = rect->screenRect(static_cast<int>(screen.x), static_cast<int>(screen.y));
    return ui.raycast({r.x + r.w / 2, r.y + r.h / 2}).receiver == button ? button : nullptr;
}

bool AutopilotControls::tap(const std::string& name)
{
    tf::Button* button = touchable(name);
    if (!button) {
        return false;
    }
    Replay::note(ReplayPhase::InUpdate, "click", 0, 0, name);
    button->onPress.invoke(button, "onPress");
    button->onRelease.invoke(button, "onRelease");
    button->click();
    return true;
}

bool AutopilotControls::press(const std::string& name)
{
    tf::Button* button = touchable(name);
    if (!button) {
        return false;
    }
    Replay::note(ReplayPhase::InUpdate, "press", 0, 0, name);
    button->onPress.invoke(button, "onPress");
    return true;
}

void AutopilotControls::release(const std::string& name)
{
    const tf::Ref<tf::GameObject> obj = tf::GameObject::find(name);
    tf::Button* button = obj ? obj->getComponent<tf::Button>().get() : nullptr;
    if (button) {
        Replay::note(ReplayPhase::InUpdate, "release", 0, 0, name);
        button->onRelease.invoke(button, "onRelease");
    }
}

void AutopilotControls::drive(tf::GameObject& tank, float throttle, float steering)
{
    tf::TankController* controller = tank.getComponent<tf::TankController>().get();
    if (!controller) {
        return;
    }
    // Without the stick on screen there is nothing to drive with. The stick found last is
    // looked for again only once it is gone or hidden: a search walks the whole scene.
    if (!stick_ || !stick_->activeInHierarchy()) {
        stick_ = tf::GameObject::find("Joystick");
    }
    if (!stick_ || !stick_->activeInHierarchy()) {
        throttle = steering = 0;
    }
    Replay::note(ReplayPhase::InUpdate, "drive", throttle, steering);
    controller->setInput(throttle, steering);
}

bool AutopilotControls::dragTurret(tf::GameObject& tank, float yawDegrees, float pitchDegrees)
{
    tf::TankGun* gun = gunOf(tank);
    tf::TurretControlArea* area = gun ? gun->turretArea.get() : nullptr;
    if (!area || !area->gameObject().activeInHierarchy() || gun->dragSensitivity <= 0) {
        return false;
    }
    tf::PointerEvent e;
    // The gun turns right with +x and raises the barrel with -y (screen y runs down).
    e.delta = tf::Vec2(yawDegrees, -pitchDegrees) / gun->dragSensitivity;
    Replay::note(ReplayPhase::InUpdate, "drag", e.delta.x, e.delta.y);
    area->onPointerDrag(e);
    return true;
}

tf::TankGun* AutopilotControls::gunOf(const tf::GameObject& tank)
{
    // Checked against the tank's handle and the structure, so it cannot outlive either.
    struct GunCache {
        std::uint32_t tankIndex = 0;
        std::uint32_t tankGeneration = 0;
        std::uint64_t structure = 0;
        tf::Ref<tf::TankGun> gun;
    };
    static GunCache c;
    const std::uint64_t structure = tf::Engine::current().structureVersion();
    if (c.tankIndex != tank.handleIndex() || c.tankGeneration != tank.handleGeneration() ||
        c.structure != structure) {
        c.tankIndex = tank.handleIndex();
        c.tankGeneration = tank.handleGeneration();
        c.structure = structure;
        c.gun = tank.getComponentInChildren<tf::TankGun>();
    }
    return c.gun.get();
}

} // namespace tools
