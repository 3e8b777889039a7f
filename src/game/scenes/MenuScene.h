#pragma once

#include <memory>
#include <string>

namespace tf {
class Engine;
class Scene;
} // namespace tf

namespace game {

struct GameData;
struct MenuData;

inline constexpr int kMenuSceneIndex = 1;
inline constexpr const char* kMenuSceneName = "MainMenu";

// Scene 1: the main menu with its controller, the settings, rating and quit panels, the garage
// (its 3D set, a model of every tank on a platform under an orbit camera, the flag chooser),
// the mode and level panels, the loading screen and the daily gift.
void buildMenuScene(tf::Scene& scene, const GameData& game, const MenuData& menu);

// The front end's data, loaded and checked on first use. On bad data it prints one message to
// stderr, asks the application to quit and returns null (the menu is then left empty).
std::shared_ptr<const MenuData> menuData();
// The message of the last failed load, empty when the data loaded.
const std::string& menuDataError();

// Registers the menu at its build index, built from battleData() and menuData().
void registerMenuScene(tf::Engine& engine);

} // namespace game
