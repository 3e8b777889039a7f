#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/nav/NavMesh.h"

namespace tf {

// A baked navigation mesh kept in a file, so a level can ship its mesh instead of baking it at
// load. The file holds the key of the bake it came from (navBakeKey), the settings and bounds,
// and Detour's tile byte for byte behind a checksum: a mesh read back is the mesh that was
// baked. Little-endian, as the machines the game runs on.
class NavMeshFile {
public:
    // Writes mesh, baked from the input of key, to path (through a temporary file, so a
    // reader never sees half of it); false with why in error.
    static bool write(const std::filesystem::path& path, std::uint64_t key, const NavMesh& mesh,
                      std::string& error);
    // The mesh in path when the file is whole and was baked from the input of key with
    // settings; otherwise no mesh and one line saying why (missing, truncated, damaged, from
    // other input).
    static NavBakeResult read(const std::filesystem::path& path, std::uint64_t key,
                              const NavBakeSettings& settings);
    // The file name a mesh of key is kept under.
    static std::string fileName(std::uint64_t key);
};

} // namespace tf
