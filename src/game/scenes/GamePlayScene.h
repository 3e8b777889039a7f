#pragma once

#include <memory>
#include <string>

namespace tf {
class Engine;
class Scene;
} // namespace tf

namespace game {

struct GameData;

// The level scene's build index and name.
inline constexpr int kGamePlaySceneIndex = 2;
inline constexpr const char* kGamePlaySceneName = "GamePlay";

// Builds the level scene from checked data: the controller with every scene reference, the
// audio manager, the analytics sender, the ad service, the completion component, the three
// environment templates, one inactive player tank per garage tank, one inactive level object
// per level number with its tutorial director, the chase camera rig, the minimap and the HUD.
void buildGamePlayScene(tf::Scene& scene, const GameData& data);

// The battle data from the assets directory, loaded and checked on first use. On bad data it
// prints one message (file, JSON path, reason) to stderr, asks the application to quit and
// returns null; the scene is then left empty rather than half built.
std::shared_ptr<const GameData> battleData();
// The message of the last failed load, empty when the data loaded.
const std::string& battleDataError();

// Registers "GamePlay" at its build index, built from battleData().
void registerGamePlayScene(tf::Engine& engine);

} // namespace game
