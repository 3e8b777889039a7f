/*
 * Works through the game's menus towards one level by touching a button at a time. Each update
 * waits out the delay, then a step takes the first showing panel in a fixed order and tries its
 * button. It ends when the loading canvas appears, or quits the application when a panel will not
 * go away.
 */
#include "tools/autopilot/MenuPilot.h"

#include <iostream>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "tools/autopilot/AutopilotControls.h"

namespace tools {

namespace {

// A panel that could stay up while its buttons are touched several times over is given up.
constexpr int kMaxTriesOnPanel = 8;

bool drawn(const char* name)
{
    const tf::Ref<tf::GameObject> o = tf::GameObject::find(name);
    return o && o->activeInHierarchy();
}

// Ten levels to a mode, with everything above 30 in the last: level 25 gives 2, so ModeButton2 is
// touched.
int modeOf(int level)
{
    return level <= 10 ? 0 : level <= 20 ? 1 : level <= 30 ? 2 : 3;
}

} // namespace

void installMenuPilot(tf::Engine& engine, int level)
{
    tf::GameObject& obj = engine.activeScene().createObject("MenuPilot");
    obj.addComponent<MenuPilot>(level);
    // The object must outlive scene changes, or the pilot would vanish with the scene it was
    // created in.
    engine.dontDestroyOnLoad(obj);
}

void MenuPilot::fail(const std::string& why)
{
    std::cerr << "treadfall: autopilot: menu: " << why << '\n';
    done_ = true;
    tf::Application::quit();
}

bool MenuPilot::tapNow(const std::string& name)
{
    if (!AutopilotControls::tap(name)) {
        return false;
    }
    std::cerr << "treadfall: autopilot: menu: touched " << name << '\n';
    return true;
}

void MenuPilot::update()
{
    if (done_) {
        return;
    }
    const float now = tf::Time::realtimeSinceStartup();
    if (now < nextTapAt_) {
        return;
    }
    if (step()) {
        nextTapAt_ = now + tapDelay;
    }
}

// One touch on whatever is on top of the screen; false when nothing was touched.
bool MenuPilot::step()
{
    // Tested before the panels, so no further button is touched once loading shows.
    if (drawn("LoadingCanvas")) {
        std::cerr << "treadfall: autopilot: menu: loading level " << level_ << '\n';
        done_ = true;
        return false;
    }
    std::string panel;
    bool touched = false;
    if (drawn("DailyRewardPanel")) {
        panel = "DailyRewardPanel";
        // Stops at the first claim button that takes the touch.
        for (int d = 1; d <= 7 && !touched; ++d) {
            touched = tapNow("ClaimButton" + std::to_string(d));
        }
    } else if (drawn("MainPanel")) {
        panel = "MainPanel";
        touched = tapNow("PlayButton");
    } else if (drawn("TankPanel")) {
        panel = "TankPanel";
        // The second button is tried only when the first does not take the touch.
        touched = tapNow("SelectButton") || tapNow("PreviousTankButton");
    } else if (drawn("ModePanelArcade")) {
        panel = "ModePanelArcade";
        touched = tapNow(level_ == arcadeLevel ? "ArcadeButton" : "CampaignButton");
    } else if (drawn("ModePanel")) {
        panel = "ModePanel";
        touched = tapNow("ModeButton" + std::to_string(modeOf(level_)));
    } else if (drawn("LevelPanel")) {
        panel = "LevelPanel";
        const std::string button = "LevelButton" + std::to_string(level_);
        // The level's own button is tried first; only levels above 40 turn the page when it does
        // not answer.
        touched = tapNow(button) || (level_ > 40 && tapNow("NextLevelPage"));
    }
    if (panel.empty()) {
        return false; // the splash, or a scene change under way
    }
    if (touched && !menuSeen_) {
        menuSeen_ = true;
        std::cerr << "treadfall: autopilot: menu: the menu answered a touch at "
                  << tf::Time::realtimeSinceStartup() << " s\n";
    }
    // Counts repeats on one panel, touched or not. The first step gives 0, so the ninth in a row
    // reaches 8 and gives up; another panel starts again at 0.
    triesOnPanel_ = panel == lastPanel_ ? triesOnPanel_ + 1 : 0;
    lastPanel_ = panel;
    if (triesOnPanel_ >= kMaxTriesOnPanel) {
        fail(panel == "ModePanel"    ? "the mode of level " + std::to_string(level_) + " is locked"
             : panel == "LevelPanel" ? "level " + std::to_string(level_) + " is not open yet"
                                     : "stuck on " + panel);
    }
    (void)touched;
    // True means a panel was showing, even if no button took the touch, so the delay also spaces
    // out failed tries.
    return true;
}

} // namespace tools
