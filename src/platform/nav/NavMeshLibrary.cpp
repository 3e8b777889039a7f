/*
 * Decides whether a requested mesh comes from disk or from a new bake, according to the static
 * mode. bake derives the key and file name, then hands over to play, or bakes and passes the
 * result to keep or verify. The counters, notes and problem list are static and build up across
 * calls until reset.
 */
#include "platform/nav/NavMeshLibrary.h"

#include <algorithm>

#include "platform/core/EngineLog.h"
#include "platform/nav/NavBakeKey.h"
#include "platform/nav/NavMeshFile.h"

namespace tf {

NavBakeResult NavMeshLibrary::bake(const std::filesystem::path& directory,
                                   const NavBuildInput& input, const NavBakeSettings& settings)
{
    const std::uint64_t key = navBakeKey(input, settings);
    const std::string name = NavMeshFile::fileName(key);
    // Counted before the outcome is known, so failed bakes are included. Repeats of one input
    // raise the count but add no new name.
    ++requests_;
    fileNames_.insert(name);
    if (mode == Mode::Play) {
        return play(directory / name, input, settings, key);
    }
    NavBakeResult fresh = NavMesh::bake(input, settings);
    // A failed bake touches no file. Otherwise the fresh mesh is returned even if storing or
    // comparing it fails; that goes to problems_.
    if (fresh) {
        if (mode == Mode::Write) {
            keep(directory / name, key, fresh);
        } else {
            verify(directory / name, key, fresh, settings);
        }
    }
    return fresh;
}

NavBakeResult NavMeshLibrary::play(const std::filesystem::path& path, const NavBuildInput& input,
                                   const NavBakeSettings& settings, std::uint64_t key)
{
    std::error_code ec;
    // With ec an error does not throw; it reads as missing and leads to a bake.
    if (!std::filesystem::exists(path, ec)) {
        // One flag serves all levels, while refusals below are noted per key.
        if (!missingSaid_) {
            missingSaid_ = true;
            EngineLog::write("[nav] no shipped navigation mesh matches this level (" +
                             path.string() +
                             "); baking it at load (`treadfall --bake-nav` refreshes them)");
        }
        return NavMesh::bake(input, settings);
    }
    NavBakeResult stored = NavMeshFile::read(path, key, settings);
    if (stored) {
        return stored;
    }
    // insert reports true only for a key not seen before.
    if (refusedSaid_.insert(key).second) {
        EngineLog::write("[nav] shipped navigation mesh refused: " + stored.error +
                         "; baking it at load");
    }
    return NavMesh::bake(input, settings);
}

void NavMeshLibrary::keep(const std::filesystem::path& path, std::uint64_t key,
                          const NavBakeResult& fresh)
{
    std::error_code ec;
    // A failure here is not tested, as the write that follows would then fail and record the
    // reason.
    std::filesystem::create_directories(path.parent_path(), ec);
    if (std::string error; !NavMeshFile::write(path, key, *fresh.mesh, error)) {
        problems_.push_back(error);
    }
}

void NavMeshLibrary::verify(const std::filesystem::path& path, std::uint64_t key,
                            const NavBakeResult& fresh, const NavBakeSettings& settings)
{
    const NavBakeResult stored = NavMeshFile::read(path, key, settings);
    if (!stored) {
        problems_.push_back(stored.error);
        return;
    }
    const auto a = fresh.mesh->tileData();
    const auto b = stored.mesh->tileData();
    // Giving both ends makes tiles of different length unequal without reading past the shorter.
    if (!std::equal(a.begin(), a.end(), b.begin(), b.end())) {
        problems_.push_back(path.filename().string() + ": not the mesh the bake makes now");
    }
}

// Also drops Write or Verify mode, so set the mode after calling this.
void NavMeshLibrary::reset()
{
    mode = Mode::Play;
    missingSaid_ = false;
    refusedSaid_.clear();
    requests_ = 0;
    fileNames_.clear();
    problems_.clear();
}

} // namespace tf
