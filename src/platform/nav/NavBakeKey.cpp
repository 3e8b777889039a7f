/*
 * Feeds the bake version, the settings and then the geometry through one running hash to form the
 * key. The order of the calls is part of the result, so reordering them changes every key, just as
 * raising the version does.
 */
#include "platform/nav/NavBakeKey.h"

#include "platform/nav/NavBuildInput.h"
#include "platform/nav/NavMesh.h"

namespace tf {

namespace {

// Raise whenever the bake turns the same input into a different mesh (a change to the box
// fill, the Recast steps or the packing for Detour), so stored meshes stop matching.
constexpr std::uint32_t kBakeVersion = 1;

class Digest {
public:
    // Hashes the raw bytes of the value, so it suits plain numbers; a struct with padding would
    // bring in undefined bytes. Vectors and quaternions therefore go through their own overloads,
    // one component at a time.
    template <class T> void add(const T& value) { hash_ = navDigest(&value, sizeof value, hash_); }
    void add(const Vec3& v)
    {
        add(v.x);
        add(v.y);
        add(v.z);
    }
    void add(const Quat& q)
    {
        add(q.w);
        add(q.x);
        add(q.y);
        add(q.z);
    }
    std::uint64_t value() const { return hash_; }

private:
    // Zero bytes leave the hash at its default start value.
    std::uint64_t hash_ = navDigest(nullptr, 0);
};

} // namespace

std::uint64_t navDigest(const void* bytes, std::size_t size, std::uint64_t hash)
{
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) {
        hash = (hash ^ p[i]) * 0x100000001b3ULL;
    }
    return hash;
}

std::uint64_t navBakeKey(const NavBuildInput& input, const NavBakeSettings& s)
{
    Digest d;
    d.add(kBakeVersion);
    for (float v : {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentMaxClimb,
                    s.agentMaxSlope, s.regionMinSize, s.regionMergeSize, s.edgeMaxLength,
                    s.edgeMaxError, s.detailSampleDistance, s.detailSampleMaxError}) {
        d.add(v);
    }
    // Each list is preceded by its length, so data shifted from one list to the next can't produce
    // the same byte stream. The cast fixes the width at 64 bits whatever size_t is.
    d.add(static_cast<std::uint64_t>(input.boxes.size()));
    for (const NavBuildBox& box : input.boxes) {
        d.add(box.center);
        d.add(box.rotation);
        d.add(box.size);
    }
    d.add(static_cast<std::uint64_t>(input.meshes.size()));
    for (const NavBuildMesh& mesh : input.meshes) {
        d.add(static_cast<std::uint64_t>(mesh.vertices.size()));
        for (const Vec3& v : mesh.vertices) {
            d.add(v);
        }
        d.add(static_cast<std::uint64_t>(mesh.indices.size()));
        for (int i : mesh.indices) {
            d.add(i);
        }
    }
    return d.value();
}

} // namespace tf
