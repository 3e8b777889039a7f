/*
 * Exports a navigation mesh as the raw bytes of its Detour tile and rebuilds a mesh from such
 * bytes. Loading copies out the header, checks counts and total size, then walks the indices, and
 * only then hands the buffer to Detour. The order matters: the walk finds its sections from the
 * header's counts, which mean nothing until the size check has passed.
 */
#include <cstring>
#include <vector>

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include "platform/nav/NavMesh.h"

namespace tf {

namespace {

// The byte size Detour carves a tile of these counts into (dtCreateNavMeshData's layout).
long long tileSize(const dtMeshHeader& h)
{
    // Rounds each section up to a multiple of 4, so 10 bytes take 12. The product is made in long
    // long, where large counts cannot overflow.
    auto part = [](long long each, int count) { return (each * count + 3) & ~3LL; };
    return part(sizeof(dtMeshHeader), 1) + part(3 * sizeof(float), h.vertCount) +
           part(sizeof(dtPoly), h.polyCount) + part(sizeof(dtLink), h.maxLinkCount) +
           part(sizeof(dtPolyDetail), h.detailMeshCount) +
           part(3 * sizeof(float), h.detailVertCount) + part(4, h.detailTriCount) +
           part(sizeof(dtBVNode), h.bvNodeCount) +
           part(sizeof(dtOffMeshConnection), h.offMeshConCount);
}

// Returns the section at offset and moves offset past it with the same rounding as tileSize. Call
// it in layout order, even for sections that are not read, or the later pointers land in the wrong
// place.
template <class T> const T* at(const unsigned char* base, long long& offset, int count)
{
    const auto* p = reinterpret_cast<const T*>(base + offset);
    offset += (static_cast<long long>(sizeof(T)) * count + 3) & ~3LL;
    return p;
}

bool countsSound(const dtMeshHeader& h, std::size_t size)
{
    // Capping counts at 16,777,216 keeps later int products such as 4 * detailTriCount near 67
    // million, well within range.
    constexpr int kMax = 1 << 24;
    for (int c : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                  h.detailTriCount, h.bvNodeCount, h.offMeshConCount}) {
        if (c < 0 || c > kMax) {
            return false;
        }
    }
    // The walk reads details[i] for polygon i, so the two counts must agree. The exact size match
    // keeps the sections inside the buffer.
    return h.magic == DT_NAVMESH_MAGIC && h.version == DT_NAVMESH_VERSION &&
           h.offMeshConCount == 0 && h.detailMeshCount == h.polyCount &&
           tileSize(h) == static_cast<long long>(size);
}

// Every index the queries follow stays inside the tile, so a damaged tile is refused here
// instead of sending Detour out of bounds.
bool indicesSound(const unsigned char* data, const dtMeshHeader& h)
{
    long long offset = (sizeof(dtMeshHeader) + 3) & ~3LL;
    at<float>(data, offset, 3 * h.vertCount);
    const dtPoly* polys = at<dtPoly>(data, offset, h.polyCount);
    at<dtLink>(data, offset, h.maxLinkCount);
    const dtPolyDetail* details = at<dtPolyDetail>(data, offset, h.detailMeshCount);
    at<float>(data, offset, 3 * h.detailVertCount);
    const unsigned char* tris = at<unsigned char>(data, offset, 4 * h.detailTriCount);
    const dtBVNode* nodes = at<dtBVNode>(data, offset, h.bvNodeCount);
    for (int i = 0; i < h.polyCount; ++i) {
        const dtPoly& p = polys[i];
        if (p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON) {
            return false;
        }
        for (int v = 0; v < p.vertCount; ++v) {
            const unsigned short nei = p.neis[v];
            // Internal neighbours are stored one-based, with 0 for none, so a value equal to
            // polyCount is valid: among 10 polygons, 10 means polygon 9.
            if (p.verts[v] >= h.vertCount || (!(nei & DT_EXT_LINK) && nei > h.polyCount)) {
                return false;
            }
        }
        const dtPolyDetail& d = details[i];
        // Widened before adding, so a huge base cannot wrap round and pass.
        if (static_cast<long long>(d.vertBase) + d.vertCount > h.detailVertCount ||
            static_cast<long long>(d.triBase) + d.triCount > h.detailTriCount) {
            return false;
        }
        for (unsigned t = d.triBase; t < d.triBase + d.triCount; ++t) {
            for (int k = 0; k < 3; ++k) {
                // Corners number the polygon's own vertices first, then its extra detail vertices:
                // with 4 and 2 of them, 0 to 5 are valid. The fourth byte of a triangle holds no
                // vertex index and is skipped.
                if (tris[4 * t + k] >= p.vertCount + d.vertCount) {
                    return false;
                }
            }
        }
    }
    for (int i = 0; i < h.bvNodeCount; ++i) {
        if (nodes[i].i >= h.polyCount || -nodes[i].i > h.bvNodeCount) {
            return false;
        }
    }
    return true;
}

} // namespace

// The span views memory owned by the mesh, so it must not outlive it. It is empty when there is no
// tile.
std::span<const unsigned char> NavMesh::tileData() const
{
    const dtMeshTile* tile = static_cast<const dtNavMesh&>(*mesh_).getTile(0);
    if (!tile || !tile->data) {
        return {};
    }
    return {tile->data, static_cast<std::size_t>(tile->dataSize)};
}

NavBakeResult NavMesh::fromTileData(std::span<const unsigned char> data,
                                    const NavBakeSettings& settings, const Vec3& boundsMin,
                                    const Vec3& boundsMax)
{
    NavBakeResult result;
    dtMeshHeader header{};
    if (data.size() >= sizeof header) {
        std::memcpy(&header, data.data(), sizeof header);
    }
    // Detour reads the tile in place, so it gets an aligned copy of its own to keep.
    auto* copy = static_cast<unsigned char*>(dtAlloc(data.size() + 1, DT_ALLOC_PERM));
    // The extra byte asked for keeps the request above zero for empty data, so null here means the
    // allocation failed.
    if (!copy) {
        result.error = "no memory for the navigation mesh";
        return result;
    }
    std::memcpy(copy, data.data(), data.size());
    if (data.size() < sizeof header || !countsSound(header, data.size()) ||
        !indicesSound(copy, header)) {
        dtFree(copy);
        result.error = "the navigation tile is damaged";
        return result;
    }
    dtNavMesh* nav = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh owns the buffer once init succeeds. After a failure it is
    // still ours, hence the separate dtFree.
    if (!nav || dtStatusFailed(nav->init(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
        dtFree(copy);
        dtFreeNavMesh(nav);
        result.error = "Detour refused the navigation tile";
        return result;
    }
    result.mesh.reset(new NavMesh(nav, settings, boundsMin, boundsMax));
    return result;
}

} // namespace tf
