#pragma once

namespace tf {

class Engine;
struct AppOptions;

// Registers every scene of the program by build index and name.
void registerAppScenes(Engine& engine, const AppOptions& options);

// The build index the program opens first: the battle for --level, otherwise the first scene.
int firstSceneIndex(const AppOptions& options);

} // namespace tf
