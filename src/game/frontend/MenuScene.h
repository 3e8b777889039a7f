#pragma once

namespace tf {
class Engine;
class Scene;
} // namespace tf

namespace game {

inline constexpr int kMenuSceneIndex = 1;
inline constexpr const char* kMenuSceneName = "MainMenu";

// The level a player continues with: the first campaign level not yet completed (1 to 50).
int nextCampaignLevel();

// A plain main menu: coins, continue the campaign, play the arcade, quit. It stands in for the
// full menu (garage, settings, daily gift) so that leaving a battle lands somewhere playable.
void buildMenuScene(tf::Scene& scene);
void registerMenuScene(tf::Engine& engine);

} // namespace game
