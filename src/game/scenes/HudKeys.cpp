#include "game/scenes/HudKeys.h"

#include <cstddef>

#include "game/level/Level_Manger.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/kits/KitKeyMap.h"
#include "platform/kits/TankController.h"
#include "platform/kits/TankGun.h"

namespace game {

namespace {

constexpr std::size_t kHudPanel = 0;
constexpr std::size_t kPausePanel = 1;

bool panelShown(const Level_Manger& m, std::size_t index)
{
    return index < m.AllPanels.size() && m.AllPanels[index] &&
           m.AllPanels[index]->activeInHierarchy();
}

void followHud(const Level_Manger& m)
{
    tf::GameObject* tank = m.PlayerTank.get();
    if (!tank) {
        return;
    }
    const bool on = panelShown(m, kHudPanel);
    if (tf::Ref<tf::TankController> drive = tank->getComponentInChildren<tf::TankController>(
            true)) {
        drive->keyboardInput = on;
    }
    if (tf::Ref<tf::TankGun> gun = tank->getComponentInChildren<tf::TankGun>(true)) {
        gun->keyboardInput = on;
    }
}

} // namespace

void HudKeys::awake()
{
    tf::KitKeyMap::install();
}

void HudKeys::update()
{
    Level_Manger* m = Level_Manger::instance.get();
    if (!m) {
        return;
    }
    if (tf::Input::getActionDown(tf::KitKeyMap::pause)) {
        if (panelShown(*m, kPausePanel)) {
            m->Resume();
        } else if (panelShown(*m, kHudPanel)) {
            // The key is the HUD's pause button: with the HUD hidden (a won or lost level, a
            // refill window) there is no button to press, and a pause there would bring the HUD
            // back over the panel at resume.
            m->Pause();
        }
    }
    // Like the pause key, these are HUD buttons: nothing to press while the HUD is hidden.
    if (panelShown(*m, kHudPanel)) {
        if (tf::Input::getActionDown(tf::KitKeyMap::view)) {
            m->changeCameraView();
        }
        if (tf::Input::getActionDown(tf::KitKeyMap::zoom)) {
            m->Zoom();
        }
    }
    followHud(*m);
}

void HudKeys::lateUpdate()
{
    if (const Level_Manger* m = Level_Manger::instance.get()) {
        followHud(*m);
    }
}

} // namespace game
