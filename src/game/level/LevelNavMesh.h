#pragma once

namespace tf {
class Scene;
} // namespace tf

namespace game {

// Bakes the navigation mesh the enemies drive on from the scene's static colliders as they
// stand (environment and the active level's props), keeping them out of the level's water and
// off the pavements, as the player's tracks are. On failure the engine log says why and the
// enemies stand still.
bool bakeLevelNavMesh(const tf::Scene& scene);

} // namespace game
