/*
 * Turns static geometry and bake settings into a Detour mesh through a chain of steps, each
 * feeding the next. NavMesh::bake checks and flattens the input and sizes the voxel grid with
 * makeConfig; voxelize fills and filters that grid, polygonize traces it into polygons, and
 * toDetour packs those for queries. voxelize and polygonize leave an error string that must be
 * tested before their output is used. makeConfig and toDetour are a pair: the first starts the
 * grid half a cell low, and the second lowers the finished heights by the same half.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <string>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "platform/nav/NavBoxFill.h"
#include "platform/nav/NavBuildInput.h"
#include "platform/nav/NavMesh.h"

namespace tf {

namespace {

// Detour's default filter passes a polygon only when it shares a flag bit with the filter, so a
// polygon left at 0 is closed to it.
constexpr unsigned short kWalkableFlag = 1;
constexpr int kMaxGridSide = 4096;
// Equals 4096 x 4096, so a square grid right at the side limit is still accepted.
constexpr long long kMaxGridCells = 16LL * 1024 * 1024;
// A fraction of the cell height, not a length. makeConfig and toDetour must use the same value, or
// the mesh ends up above or below the real surfaces.
constexpr float kHalfCellDrop = 0.5f;

// Keeps Recast's first error line, which says what went wrong inside the pipeline.
class BakeContext final : public rcContext {
public:
    // Logging stays on because doLog is the source of the failure text; timing is not used here.
    BakeContext() : rcContext(true) { enableTimer(false); }
    const std::string& firstError() const { return firstError_; }

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override
    {
        // Later errors are often consequences of the first, so they are dropped. The clamp keeps a
        // negative length from becoming a huge size.
        if (category == RC_LOG_ERROR && firstError_.empty()) {
            firstError_.assign(msg, static_cast<std::size_t>(std::max(len, 0)));
        }
    }

private:
    std::string firstError_;
};

// Recast objects come from its own allocators and must go back through the matching free function;
// the pointer's type picks the overload.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T> using RecastPtr = std::unique_ptr<T, RecastDeleter>;

// Returns the first broken rule as text, or nothing when the settings are usable. It has to pass
// before makeConfig, which divides by the cell sizes and converts the results to int.
std::optional<std::string> checkSettings(const NavBakeSettings& s)
{
    // Comparisons alone would let infinity through, hence the finite test.
    auto positive = [](float v) { return std::isfinite(v) && v > 0; };
    auto nonNegative = [](float v) { return std::isfinite(v) && v >= 0; };
    struct Rule {
        const char* what;
        float value;
        bool ok;
    };
    // The slope needs no finite test: NaN fails both comparisons and infinity fails the upper one.
    // 90 itself is excluded, as its cosine would let vertical walls count as ground.
    const Rule rules[] = {
        {"cell size must be positive", s.cellSize, positive(s.cellSize)},
        {"cell height must be positive", s.cellHeight, positive(s.cellHeight)},
        {"agent radius must not be negative", s.agentRadius, nonNegative(s.agentRadius)},
        {"agent height must be positive", s.agentHeight, positive(s.agentHeight)},
        {"agent climb must not be negative", s.agentMaxClimb, nonNegative(s.agentMaxClimb)},
        {"agent slope must be from 0 up to 90 degrees", s.agentMaxSlope,
         s.agentMaxSlope >= 0 && s.agentMaxSlope < 90},
        {"region minimum size must not be negative", s.regionMinSize, nonNegative(s.regionMinSize)},
        {"region merge size must not be negative", s.regionMergeSize,
         nonNegative(s.regionMergeSize)},
        {"edge length must not be negative", s.edgeMaxLength, nonNegative(s.edgeMaxLength)},
        {"edge error must not be negative", s.edgeMaxError, nonNegative(s.edgeMaxError)},
        {"detail sample distance must not be negative", s.detailSampleDistance,
         nonNegative(s.detailSampleDistance)},
        {"detail sample error must not be negative", s.detailSampleMaxError,
         nonNegative(s.detailSampleMaxError)},
    };
    for (const Rule& rule : rules) {
        if (!rule.ok) {
            std::ostringstream out;
            out << rule.what << " (got " << rule.value << ")";
            return out.str();
        }
    }
    return std::nullopt;
}

// Converts world units to the voxel counts Recast works in, rounding towards caution: clearance
// and radius go up, climb goes down. With the defaults a radius of 0.5 over cells of 0.3 is 1.67,
// so 2 cells, and walls are kept 0.6 away.
rcConfig makeConfig(const NavBakeSettings& s, const float* bmin, const float* bmax)
{
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
    cfg.maxSimplificationError = s.edgeMaxError;
    // The settings give a side in cells while Recast wants an area: 8 becomes 64 cells, 20 becomes
    // 400.
    cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // Recast takes 0 as no interior height sampling and expects other distances to be at least 0.9
    // cells. The default of 6 cells of 0.3 gives 1.8 units.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : s.cellSize * s.detailSampleDistance;
    cfg.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    // Recast rounds a surface up to the top of its voxel; starting the grid half a voxel low
    // puts surfaces at whole multiples of the cell height mid-voxel, so lowering the result by
    // half a voxel (toDetour) lands them exactly and any other surface within half a voxel.
    cfg.bmin[1] -= kHalfCellDrop * s.cellHeight;
    // Room above the highest surface for the agent's clearance test.
    cfg.bmax[1] += s.agentHeight;
    // Width runs along x and height along z. Recast rounds to the nearest whole cell, so an extent
    // under half a cell gives 0, which bake turns down.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

// Walkable when the surface is flat enough on either side: static geometry gathered from
// colliders has no reliable winding.
std::vector<unsigned char> markWalkable(const NavTriangleSoup& soup, float maxSlopeDegrees)
{
    // The limit as the smallest vertical part of a unit normal: 45 degrees gives about 0.707, and
    // a steeper face falls below it.
    const float minUp = std::cos(glm::radians(maxSlopeDegrees));
    // Triangles that stay at the null area are still rasterised, so steep faces become solid
    // obstacles instead of vanishing.
    std::vector<unsigned char> areas(static_cast<std::size_t>(soup.triangleCount()), RC_NULL_AREA);
    for (int t = 0; t < soup.triangleCount(); ++t) {
        auto vertex = [&](int corner) {
            const float* v =
                &soup.vertices[3 * static_cast<std::size_t>(soup.indices[3 * t + corner])];
            return Vec3(v[0], v[1], v[2]);
        };
        // The cross product is not unit length, so its y is divided by the length below. A
        // triangle with no area has length 0 and stays unwalkable, which also avoids dividing by
        // zero.
        const Vec3 n = glm::cross(vertex(1) - vertex(0), vertex(2) - vertex(0));
        const float len = glm::length(n);
        if (len > 0 && std::abs(n.y) / len >= minUp) {
            areas[static_cast<std::size_t>(t)] = RC_WALKABLE_AREA;
        }
    }
    return areas;
}

// Joins the step that failed with Recast's own reason when it logged one; a failed allocation may
// leave only the step.
std::string failure(const BakeContext& ctx, const char* step)
{
    std::string why = std::string("navigation bake failed while ") + step;
    if (!ctx.firstError().empty()) {
        why += ": " + ctx.firstError();
    }
    return why;
}

} // namespace

// Builds NavMesh objects for the baker; the constructor stays private to everyone else.
struct NavMeshFactory {
    // Sits outside the unnamed namespace because NavMesh befriends tf::NavMeshFactory; a type
    // inside it would be a different one. Plain new is needed since std::make_unique cannot reach
    // the private constructor.
    static std::unique_ptr<NavMesh> make(dtNavMesh* mesh, const NavBakeSettings& s,
                                         const float* bmin, const float* bmax)
    {
        return std::unique_ptr<NavMesh>(
            new NavMesh(mesh, s, Vec3(bmin[0], bmin[1], bmin[2]), Vec3(bmax[0], bmax[1], bmax[2])));
    }
};

namespace {

// On failure chf may be null or only partly built, so error decides whether it can be used.
struct Voxels {
    RecastPtr<rcCompactHeightfield> chf;
    std::string error;
};

// Rasterises triangles and boxes into one solid height field, then reduces it to the open space
// above the surfaces, split into regions. The solid field is freed on return because the later
// steps need only the compact one.
Voxels voxelize(BakeContext& ctx, const rcConfig& cfg, const NavBuildInput& input,
                const NavTriangleSoup& soup, float maxSlope)
{
    Voxels out;
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch)) {
        out.error = failure(ctx, "creating the height field");
        return out;
    }
    const std::vector<unsigned char> areas = markWalkable(soup, maxSlope);
    // The climb is the merge threshold here: where spans overlap with tops this close, the
    // walkable mark survives.
    if (!rcRasterizeTriangles(&ctx, soup.vertices.data(),
                              static_cast<int>(soup.vertices.size() / 3), soup.indices.data(),
                              areas.data(), soup.triangleCount(), *solid, cfg.walkableClimb)) {
        out.error = failure(ctx, "rasterising the geometry");
        return out;
    }
    const float minUp = std::cos(glm::radians(maxSlope));
    // Boxes go into the same field before the filters run, so their tops get the same ledge and
    // clearance tests as the triangles. They also share the triangles' slope limit.
    for (const NavBuildBox& box : input.boxes) {
        fillBox(ctx, *solid, box, cfg, minUp);
    }
    // Must come before the ledge filter. It makes a low obstacle walkable when the surface below
    // it is walkable and within climb, which could otherwise undo the ledge filter's work.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    out.chf.reset(rcAllocCompactHeightfield());
    // The order matters: erosion removes cells too near walls or edges, the distance field
    // measures what is left, and the regions grow from that field. The 0 is the border size, as a
    // single tile has no neighbours to overlap.
    if (!out.chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *out.chf)) {
        out.error = failure(ctx, "compacting the height field");
    } else if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *out.chf)) {
        out.error = failure(ctx, "keeping the agent radius from walls");
    } else if (!rcBuildDistanceField(&ctx, *out.chf) ||
               !rcBuildRegions(&ctx, *out.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        out.error = failure(ctx, "splitting the walkable area into regions");
    }
    return out;
}

struct Polygons {
    RecastPtr<rcPolyMesh> mesh;
    RecastPtr<rcPolyMeshDetail> detail;
    std::string error;
};

// Needs chf alive throughout, since contours are traced from it and surface heights are sampled
// from it again at the end. The contours are only an intermediate and are freed on return.
Polygons polygonize(BakeContext& ctx, const rcConfig& cfg, rcCompactHeightfield& chf)
{
    Polygons out;
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    out.mesh.reset(rcAllocPolyMesh());
    out.detail.reset(rcAllocPolyMeshDetail());
    if (!contours ||
        !rcBuildContours(&ctx, chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        out.error = failure(ctx, "tracing region contours");
    } else if (!out.mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *out.mesh)) {
        out.error = failure(ctx, "building polygons");
    } else if (out.mesh->npolys == 0) {
        out.error = "navigation bake found no walkable surface wide enough for the agent";
    } else if (!out.detail || !rcBuildPolyMeshDetail(&ctx, *out.mesh, chf, cfg.detailSampleDist,
                                                     cfg.detailSampleMaxError, *out.detail)) {
        out.error = failure(ctx, "sampling surface heights");
    }
    return out;
}

// Changes the arrays behind p in place despite the const reference, so it must run only once per
// result; a second run would lower the detail heights again.
std::unique_ptr<NavMesh> toDetour(const Polygons& p, const rcConfig& cfg, const NavBakeSettings& s,
                                  std::string& error)
{
    rcPolyMesh& mesh = *p.mesh;
    // Detail samples sit one more cell height up than polygon corners (Recast adds it).
    for (int i = 0; i < p.detail->nverts; ++i) {
        // With cells 0.2 high this takes off 0.3: 0.2 for Recast's extra cell and 0.1 for the half
        // cell.
        p.detail->verts[3 * i + 1] -= (1.0f + kHalfCellDrop) * cfg.ch;
    }
    for (int i = 0; i < mesh.npolys; ++i) {
        // Recast allocates the flags but leaves filling them to the caller.
        mesh.flags[i] = mesh.areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
    }
    dtNavMeshCreateParams params{};
    params.verts = mesh.verts;
    params.vertCount = mesh.nverts;
    params.polys = mesh.polys;
    params.polyAreas = mesh.areas;
    params.polyFlags = mesh.flags;
    params.polyCount = mesh.npolys;
    params.nvp = mesh.nvp;
    params.detailMeshes = p.detail->meshes;
    params.detailVerts = p.detail->verts;
    params.detailVertsCount = p.detail->nverts;
    params.detailTris = p.detail->tris;
    params.detailTriCount = p.detail->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, mesh.bmin);
    // Corners are stored as whole cells above this origin, so moving it lowers them all. For
    // ground at 0 and cells of 0.2 the grid starts at -0.1, the voxel top is 0.1, and this shift
    // brings the corner back to 0.
    params.bmin[1] -= kHalfCellDrop * cfg.ch;
    rcVcopy(params.bmax, mesh.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        error = "navigation bake failed while packing the mesh for Detour (too many polygons "
                "or vertices for one mesh; try a larger cell size)";
        return nullptr;
    }
    dtNavMesh* nav = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh frees the tile bytes, but only once init has succeeded.
    // Until then they belong to this function, hence the dtFree on failure.
    if (!nav || dtStatusFailed(nav->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        dtFreeNavMesh(nav);
        error = "navigation bake failed while loading the mesh into Detour";
        return nullptr;
    }
    // The bounds kept are those of the voxel grid, including the agent's headroom, and not the
    // lowered origin given to Detour.
    return NavMeshFactory::make(nav, s, mesh.bmin, mesh.bmax);
}

} // namespace

// Cheap refusals come first, so bad input or an oversized grid is reported before the voxel memory
// is allocated.
NavBakeResult NavMesh::bake(const NavBuildInput& input, const NavBakeSettings& settings)
{
    NavBakeResult result;
    if (auto error = validateNavBuildInput(input)) {
        result.error = "navigation bake refused: " + *error;
        return result;
    }
    if (auto error = checkSettings(settings)) {
        result.error = "navigation bake refused: " + *error;
        return result;
    }
    const NavTriangleSoup soup = flattenNavBuildInput(input);
    float bmin[3];
    float bmax[3];
    rcCalcBounds(soup.vertices.data(), static_cast<int>(soup.vertices.size() / 3), bmin, bmax);
    const rcConfig cfg = makeConfig(settings, bmin, bmax);
    // At a cell size of 0.3, geometry 0.14 wide rounds to 0 cells and is refused here.
    if (cfg.width < 1 || cfg.height < 1) {
        result.error = "navigation bake refused: the static geometry has no horizontal extent";
        return result;
    }
    // At a cell size of 0.3 the side limit is reached at about 1,229 units.
    if (cfg.width > kMaxGridSide || cfg.height > kMaxGridSide ||
        static_cast<long long>(cfg.width) * cfg.height > kMaxGridCells) {
        std::ostringstream out;
        out << "navigation bake refused: the level spans " << cfg.width << " x " << cfg.height
            << " cells of " << settings.cellSize << " units, more than " << kMaxGridSide
            << " a side; use a larger cell size";
        result.error = out.str();
        return result;
    }
    BakeContext ctx;
    Voxels voxels = voxelize(ctx, cfg, input, soup, settings.agentMaxSlope);
    if (!voxels.error.empty()) {
        result.error = voxels.error;
        return result;
    }
    Polygons polygons = polygonize(ctx, cfg, *voxels.chf);
    if (!polygons.error.empty()) {
        result.error = polygons.error;
        return result;
    }
    // toDetour fills result.error itself when it returns null, so both outcomes leave result
    // complete.
    result.mesh = toDetour(polygons, cfg, settings, result.error);
    return result;
}

} // namespace tf
