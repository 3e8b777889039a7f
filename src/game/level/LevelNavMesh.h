#pragma once

#include <filesystem>

#include "platform/nav/NavBuildInput.h"
#include "platform/nav/NavMesh.h"

namespace tf {
class Scene;
} // namespace tf

namespace game {

// What the navigation mesh the enemies drive on is baked from: the scene's static colliders as
// they stand (environment and the active level's props), with the level's water as solid
// blocks, so they keep out of it and off the pavements, as the player's tracks are.
tf::NavBuildInput levelNavInput(const tf::Scene& scene);
const tf::NavBakeSettings& levelNavSettings();
// Where the levels' meshes are shipped, baked ahead of time (`treadfall --bake-nav`).
std::filesystem::path shippedNavMeshDir();

// Installs the enemies' mesh of the scene: the shipped one baked from the same input, or a bake
// made now. On failure the engine log says why and the enemies stand still.
bool bakeLevelNavMesh(const tf::Scene& scene);

} // namespace game
