#include "game/scenes/HudKeys.h"

#include "game/level/Level_Manger.h"
#include "platform/input/Input.h"
#include "platform/kits/KitKeyMap.h"

namespace game {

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
        const tf::Ref<tf::GameObject>& pausePanel = m->AllPanels.size() > 1
                                                        ? m->AllPanels[1]
                                                        : tf::Ref<tf::GameObject>();
        if (pausePanel && pausePanel->activeSelf()) {
            m->Resume();
        } else {
            m->Pause();
        }
    }
    if (tf::Input::getActionDown(tf::KitKeyMap::view)) {
        m->changeCameraView();
    }
    if (tf::Input::getActionDown(tf::KitKeyMap::zoom)) {
        m->Zoom();
    }
}

} // namespace game
