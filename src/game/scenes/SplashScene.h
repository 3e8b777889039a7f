#pragma once

namespace tf {
class Engine;
class Scene;
} // namespace tf

namespace game {

inline constexpr int kSplashSceneIndex = 0;
inline constexpr const char* kSplashSceneName = "Splash";

// Scene 0: the title over a progress bar, the loader, the first audio manager and the ad
// service's object (its service enabled by the loader).
void buildSplashScene(tf::Scene& scene);
void registerSplashScene(tf::Engine& engine);

} // namespace game
