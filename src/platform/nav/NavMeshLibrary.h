#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/nav/NavMesh.h"

namespace tf {

// Meshes baked ahead of time and kept in a directory under the key of their bake input
// (NavMeshFile). In play, a bake whose input has a sound file there loads it instead, which
// gives the very mesh the bake would; without one it bakes, and says once on stderr that the
// shipped meshes need refreshing; a damaged file is named once and the bake runs instead.
class NavMeshLibrary {
public:
    enum class Mode {
        Play,   // load a stored mesh when there is one
        Write,  // bake every time and store the result (making the shipped meshes)
        Verify, // bake every time and note each stored mesh that is missing or differs
    };
    inline static Mode mode = Mode::Play;

    static NavBakeResult bake(const std::filesystem::path& directory, const NavBuildInput& input,
                              const NavBakeSettings& settings);

    // Bakes asked for since the last reset, and the files they name.
    static int requests() { return requests_; }
    static const std::set<std::string>& fileNames() { return fileNames_; }
    // Write and Verify: one line per file that could not be written, or is missing or stale.
    static const std::vector<std::string>& problems() { return problems_; }

    // Back to play, with nothing said, asked or noted.
    static void reset();

private:
    static NavBakeResult play(const std::filesystem::path& path, const NavBuildInput& input,
                              const NavBakeSettings& settings, std::uint64_t key);
    static void keep(const std::filesystem::path& path, std::uint64_t key,
                     const NavBakeResult& fresh);
    static void verify(const std::filesystem::path& path, std::uint64_t key,
                       const NavBakeResult& fresh, const NavBakeSettings& settings);

    inline static bool missingSaid_ = false;
    inline static std::set<std::uint64_t> refusedSaid_;
    inline static int requests_ = 0;
    inline static std::set<std::string> fileNames_;
    inline static std::vector<std::string> problems_;
};

} // namespace tf
