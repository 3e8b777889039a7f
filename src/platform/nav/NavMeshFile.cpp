/*
 * Stores a baked mesh as a fixed header followed by Detour's tile bytes, and loads it only if it
 * matches what the caller asks for. write fills the header from the mesh, writes a temporary file
 * and renames it into place. read goes the other way, testing size, format, checksum and origin in
 * that order before the tile reaches NavMesh::fromTileData. The header is copied as raw memory in
 * both directions, so its layout is the file format.
 */
#include "platform/nav/NavMeshFile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "platform/nav/NavBakeKey.h"

namespace tf {

namespace {

// Eight characters with no terminating zero, compared as a whole array.
constexpr std::array<char, 8> kMagic{'T', 'F', 'N', 'A', 'V', 'M', 'S', 'H'};
// Raise this when Header or NavBakeSettings changes layout or meaning, so that older files are
// refused instead of misread.
constexpr std::uint32_t kFormat = 1;

// Everything before the tile bytes.
struct Header {
    // The order leaves no padding with 4-byte floats: 8 + 4 + 4 + 8 + 8 + 48 + 12 + 12 = 104
    // bytes, the twelve settings taking 48.
    std::array<char, 8> magic{};
    std::uint32_t format = 0;
    std::uint32_t tileSize = 0;
    std::uint64_t key = 0;
    std::uint64_t tileDigest = 0;
    NavBakeSettings settings;
    float boundsMin[3]{};
    float boundsMax[3]{};
};

// Bit for bit: the file must hold the very settings, not merely equal ones.
bool sameSettings(const NavBakeSettings& a, const NavBakeSettings& b)
{
    // A field added to NavBakeSettings must be added to both lists, or a difference in it goes
    // unnoticed.
    const float x[] = {a.cellSize,      a.cellHeight,           a.agentRadius,
                       a.agentHeight,   a.agentMaxClimb,        a.agentMaxSlope,
                       a.regionMinSize, a.regionMergeSize,      a.edgeMaxLength,
                       a.edgeMaxError,  a.detailSampleDistance, a.detailSampleMaxError};
    const float y[] = {b.cellSize,      b.cellHeight,           b.agentRadius,
                       b.agentHeight,   b.agentMaxClimb,        b.agentMaxSlope,
                       b.regionMinSize, b.regionMergeSize,      b.edgeMaxLength,
                       b.edgeMaxError,  b.detailSampleDistance, b.detailSampleMaxError};
    // Comparing bits tells 0.0 from -0.0, which == calls equal, and lets a NaN match itself.
    return std::equal(std::begin(x), std::end(x), std::begin(y), [](float p, float q) {
        return std::bit_cast<std::uint32_t>(p) == std::bit_cast<std::uint32_t>(q);
    });
}

NavBakeResult refused(const std::filesystem::path& path, const std::string& why)
{
    NavBakeResult result;
    result.error = path.filename().string() + ": " + why;
    return result;
}

// opened tells a file that cannot be opened from an empty one; the latter is later refused as
// truncated.
std::vector<unsigned char> slurp(const std::filesystem::path& path, bool& opened)
{
    std::ifstream in(path, std::ios::binary);
    opened = static_cast<bool>(in);
    return opened ? std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {})
                  : std::vector<unsigned char>{};
}

} // namespace

std::string NavMeshFile::fileName(std::uint64_t key)
{
    char name[32];
    // Sixteen zero-padded hex digits plus the extension make 20 characters, well within the
    // buffer. Key 255 gives 00000000000000ff.nav.
    std::snprintf(name, sizeof name, "%016llx.nav", static_cast<unsigned long long>(key));
    return name;
}

bool NavMeshFile::write(const std::filesystem::path& path, std::uint64_t key, const NavMesh& mesh,
                        std::string& error)
{
    const std::span<const unsigned char> tile = mesh.tileData();
    Header h{};
    h.magic = kMagic;
    h.format = kFormat;
    h.tileSize = static_cast<std::uint32_t>(tile.size());
    h.key = key;
    h.tileDigest = navDigest(tile.data(), tile.size());
    h.settings = mesh.settings();
    for (int i = 0; i < 3; ++i) {
        h.boundsMin[i] = mesh.boundsMin()[i];
        h.boundsMax[i] = mesh.boundsMax()[i];
    }
    // Kept beside the target so the rename stays in one directory and need not cross file systems.
    std::filesystem::path temporary = path;
    temporary += ".partial";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(tile.data()),
                  static_cast<std::streamsize>(tile.size()));
        // A failed open or write leaves the stream in a failed state, so this one test covers them
        // too. The enclosing block closes the file before it is renamed.
        if (!out.flush()) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code ec;
    // Replaces an older file of the same name.
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        error = "cannot write " + path.string() + ": " + ec.message();
        // Reuses ec, so the message has to be built first.
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

NavBakeResult NavMeshFile::read(const std::filesystem::path& path, std::uint64_t key,
                                const NavBakeSettings& settings)
{
    bool opened = false;
    const std::vector<unsigned char> bytes = slurp(path, opened);
    if (!opened) {
        return refused(path, "missing");
    }
    Header h{};
    // Must precede the copy, which reads a full header.
    if (bytes.size() < sizeof h) {
        return refused(path, "truncated");
    }
    std::memcpy(&h, bytes.data(), sizeof h);
    if (h.magic != kMagic || h.format != kFormat) {
        return refused(path, "not a navigation mesh file of this version");
    }
    // The length must match exactly: a tile of 1000 bytes needs a file of 1104.
    if (bytes.size() != sizeof h + h.tileSize) {
        return refused(path, bytes.size() < sizeof h + h.tileSize ? "truncated" : "too long");
    }
    const std::span<const unsigned char> tile(bytes.data() + sizeof h, h.tileSize);
    // Covers the tile only; the header is held to its own comparisons.
    if (navDigest(tile.data(), tile.size()) != h.tileDigest) {
        return refused(path, "damaged (checksum mismatch)");
    }
    // Tested after the checksum, so a damaged tile is reported as damage even when the key differs
    // too.
    if (h.key != key || !sameSettings(h.settings, settings)) {
        return refused(path, "baked from other geometry or settings");
    }
    NavBakeResult result = NavMesh::fromTileData(
        tile, settings, Vec3(h.boundsMin[0], h.boundsMin[1], h.boundsMin[2]),
        Vec3(h.boundsMax[0], h.boundsMax[1], h.boundsMax[2]));
    if (!result) {
        return refused(path, result.error);
    }
    return result;
}

} // namespace tf
