#pragma once

#include <cstddef>
#include <cstdint>

namespace tf {

struct NavBuildInput;
struct NavBakeSettings;

// A 64-bit digest of exactly what a bake reads: every box's and mesh's geometry in order, the
// settings, and the version of the bake itself. Names are left out: they only word refusals.
// Two inputs with the same key bake the same mesh, so a mesh stored under its key can stand in
// for the bake.
std::uint64_t navBakeKey(const NavBuildInput& input, const NavBakeSettings& settings);

// FNV-1a over bytes, continuing from hash.
std::uint64_t navDigest(const void* bytes, std::size_t size,
                        std::uint64_t hash = 0xcbf29ce484222325ULL);

} // namespace tf
