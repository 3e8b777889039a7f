#pragma once

#include <string>
#include <vector>

namespace tf {

class Engine;

// Writes the final state as JSON: scene, game and real time, frames, and for each object
// asked for whether it was found active, with its world position. Returns false (with one
// message on stderr) when the file cannot be written.
bool writeRunReport(const std::string& path, Engine& engine,
                    const std::vector<std::string>& objectNames);

} // namespace tf
