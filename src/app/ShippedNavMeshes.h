#pragma once

#include <iosfwd>

#include "platform/nav/NavMeshLibrary.h"

namespace tf {

// The navigation meshes the levels ship in the assets' nav folder: every level's battle is opened
// headless as --level opens it, with the autopilot, and stepped until the enemies' mesh and
// the autopilot's route mesh have been asked for, each baked afresh from exactly the geometry
// the battle hands over.
//  Write (`treadfall --bake-nav`): stores them and removes the files no level asks for.
//  Verify (part of `--check-levels`): one line per level whose file is missing or stale.
// The exit status is 0, or 1 on any problem.
int runShippedNavMeshes(NavMeshLibrary::Mode mode, std::ostream& out);

} // namespace tf
