#include "game/scenes/HudKeys.h"

#include <cstddef>
#include <string_view>

#include "game/level/Level_Manger.h"
#include "game/settings/ControlBindings.h"
#include "game/settings/GameSettings.h"
#include "platform/core/GameObject.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/kits/KitKeyMap.h"
#include "platform/kits/TankController.h"
#include "platform/kits/TankGun.h"
#include "platform/ui/Button.h"

namespace game {

namespace {

constexpr std::size_t kHudPanel = 0;
constexpr std::size_t kPausePanel = 1;

bool panelShown(const Level_Manger& m, std::size_t index)
{
    return index < m.AllPanels.size() && m.AllPanels[index] &&
           m.AllPanels[index]->activeInHierarchy();
}

// The HUD's button of that name, shown or not.
tf::Ref<tf::Button> hudButton(const Level_Manger& m, std::string_view name)
{
    tf::Ref<tf::Button> found;
    if (m.AllPanels.size() > kHudPanel && m.AllPanels[kHudPanel]) {
        m.AllPanels[kHudPanel]->forEachInTree(true, [&](const tf::GameObject& o) {
            if (!found && o.name() == name) {
                found = o.getComponent<tf::Button>();
            }
        });
    }
    return found;
}

bool usable(const tf::Ref<tf::Button>& b)
{
    return b && b->interactable() && b->isActiveAndEnabled();
}

void tap(const tf::Ref<tf::Button>& b)
{
    if (usable(b)) {
        b->tap();
    }
}

} // namespace

void HudKeys::awake()
{
    tf::KitKeyMap::install();
    GameSettings::load();
}

void HudKeys::start()
{
    const Level_Manger* m = Level_Manger::instance.get();
    if (!m) {
        return;
    }
    view_ = hudButton(*m, "ViewBtn");
    zoom_ = hudButton(*m, "ZoomBtn");
    airstrike_ = hudButton(*m, "AirstrikeBtn");
    turretReset_ = hudButton(*m, "TurretResetBtn");
    flame_ = hudButton(*m, "FlameBtn");
    refill_ = hudButton(*m, "FireRefillBtn");
}

void HudKeys::holdFlame(bool down)
{
    if (down && !flameHeld_) {
        if (usable(flame_)) {
            flame_->onPress.invoke(flame_.get(), "onPress");
            flameHeld_ = true;
        } else if (tf::Input::getActionDown(ControlBindings::flame)) {
            tap(refill_); // out of charges: the refill button stands where the flame button was
        }
    } else if (!down && flameHeld_) {
        flameHeld_ = false;
        if (tf::Button* b = flame_.get()) {
            b->onRelease.invoke(b, "onRelease");
        }
    }
}

void HudKeys::update()
{
    Level_Manger* m = Level_Manger::instance.get();
    if (!m) {
        return;
    }
    actOn(*m);
    followHud(*m);
}

void HudKeys::actOn(Level_Manger& m)
{
    const bool playing = panelShown(m, kHudPanel);
    // A pad that goes away mid-battle must not leave the tank driving or the flame burning.
    if (tf::Gamepad::disconnectedThisFrame() && playing && !panelShown(m, kPausePanel)) {
        holdFlame(false);
        m.Pause();
        return;
    }
    if (tf::Input::getActionDown(tf::KitKeyMap::pause)) {
        if (panelShown(m, kPausePanel)) {
            m.Resume();
        } else if (playing) {
            // The key is the HUD's pause button: with the HUD hidden (a won or lost level, a
            // refill window) there is no button to press, and a pause there would bring the HUD
            // back over the panel at resume.
            holdFlame(false);
            m.Pause();
        }
        return;
    }
    if (!playing) {
        holdFlame(false);
        return;
    }
    if (tf::Input::getActionDown(tf::KitKeyMap::view)) {
        tap(view_);
    }
    if (tf::Input::getActionDown(tf::KitKeyMap::zoom)) {
        tap(zoom_);
    }
    if (tf::Input::getActionDown(ControlBindings::airstrike)) {
        tap(airstrike_);
    }
    if (tf::Input::getActionDown(ControlBindings::turretReset)) {
        tap(turretReset_);
    }
    holdFlame(tf::Input::getAction(ControlBindings::flame));
}

void HudKeys::followHud(const Level_Manger& m)
{
    tf::GameObject* tank = m.PlayerTank.get();
    if (!tank) {
        return;
    }
    // Looked up again only for another tank, or when one of its parts has gone: a search of
    // the tank's tree twice a frame was a few per cent of a headless run.
    if (tank != tank_.get() || !drive_ || !gun_) {
        tank_ = tf::Ref<tf::GameObject>(tank);
        drive_ = tank->getComponentInChildren<tf::TankController>(true);
        gun_ = tank->getComponentInChildren<tf::TankGun>(true);
    }
    const bool on = panelShown(m, kHudPanel);
    if (tf::TankController* drive = drive_.get()) {
        drive->keyboardInput = on;
    }
    if (tf::TankGun* gun = gun_.get()) {
        gun->keyboardInput = on;
    }
}

void HudKeys::lateUpdate()
{
    if (const Level_Manger* m = Level_Manger::instance.get()) {
        followHud(*m);
    }
}

} // namespace game
