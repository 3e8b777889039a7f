#pragma once

#include <string>

#include "game/scenes/HudWidgets.h"

namespace tf {
class GameObject;
class Scene;
} // namespace tf

namespace game {

class MainManager;
class SettingsChoices;
struct GameData;
struct MenuData;

namespace menu {

struct SettingsCard;

// What the menu's part builders share while the scene is made.
struct Build {
    tf::Scene& scene;
    MainManager& m;
    tf::GameObject& canvas;
    const GameData& game;
    const MenuData& data;
};

using Op = void (MainManager::*)();

// A menu button (at least 64 canvas units tall wherever a thumb must reach it) that calls op.
tf::Button& button(Build& b, tf::GameObject& parent, const std::string& name,
                   const hud::Place& place, tf::Color colour, const std::string& label, Op op);
// Lets a pad or the arrow keys move between the panel's buttons while it is shown; back is
// what B or Backspace presses (may be null).
void navigable(tf::GameObject& panel, tf::Button* back);
// A card on a panel: rounded, with an entry animation.
tf::GameObject& card(tf::GameObject& parent, const std::string& name, const hud::Place& place);

// The settings panel's rows after the volume sliders (SettingsChoices on panel).
SettingsChoices& settingChoices(Build& b, SettingsCard& card, tf::GameObject& panel);
// The controls screen, opened from the settings panel's CONTROLS row and back to it.
void buildControlsPanel(Build& b, SettingsChoices& choices);

void buildMainPanel(Build& b);
void buildSettingPanel(Build& b);
void buildRatePanel(Build& b);
void buildQuitPanel(Build& b);
void buildCoinsBar(Build& b);
void buildGarage(Build& b);
void buildTankPanel(Build& b);
void buildFlagPanel(Build& b);
void buildModePanels(Build& b);
void buildLevelPanel(Build& b);
void buildLoadingScreen(Build& b);
void buildDailyReward(Build& b);
// The promotion pictures of the panels and the component that turns them, run by where the
// menu stands.
void buildPromotion(Build& b);

} // namespace menu
} // namespace game
