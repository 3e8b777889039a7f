#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Math.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace tf {

struct NavBuildInput;
struct NavBakeResult;

// Detour's polygon reference (32-bit in the system library's build).
using NavPolyRef = unsigned int;

// How a navigation mesh is baked. Lengths in world units, angles in degrees.
struct NavBakeSettings {
    float cellSize = 0.3f;       // horizontal voxel size: smaller is finer and slower
    float cellHeight = 0.2f;     // vertical voxel size
    float agentRadius = 0.5f;    // walls are kept this far from the walkable area
    float agentHeight = 2.0f;    // the clearance needed under overhangs
    float agentMaxClimb = 0.4f;  // steps up to this height are walkable
    float agentMaxSlope = 45.0f; // steeper surfaces are not walkable
    float regionMinSize = 8.0f;  // islands smaller than this many cells across are dropped
    float regionMergeSize = 20.0f;
    float edgeMaxLength = 12.0f;
    float edgeMaxError = 1.3f;
    float detailSampleDistance = 6.0f; // in cells; surface height samples for ground following
    float detailSampleMaxError = 1.0f; // in cell heights
};

// A path over the mesh as the corners an agent walks through, start and end included.
struct NavPath {
    std::vector<Vec3> corners;
    bool complete = false; // false: the destination was unreachable, this leads nearest to it
    float length() const;
};

// A point on the mesh with the polygon it lies on.
struct NavPoint {
    NavPolyRef polygon = 0;
    Vec3 position{0};
};

// A navigation mesh baked by Recast from static geometry, with Detour's queries over it.
// Owns the Detour mesh; agents walk it through a NavWorld.
class NavMesh {
public:
    // Bakes input; on failure the result holds no mesh and one message saying why.
    static NavBakeResult bake(const NavBuildInput& input, const NavBakeSettings& settings = {});

    // A mesh from tile data taken from tileData() of a mesh baked with these settings and
    // bounds; no mesh and why when the data is not a sound Detour tile.
    static NavBakeResult fromTileData(std::span<const unsigned char> data,
                                      const NavBakeSettings& settings, const Vec3& boundsMin,
                                      const Vec3& boundsMax);

    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    const NavBakeSettings& settings() const { return settings_; }
    int polygonCount() const;
    Vec3 boundsMin() const { return boundsMin_; }
    Vec3 boundsMax() const { return boundsMax_; }

    // The point of the mesh nearest to p, searching ever wider boxes up to the whole mesh.
    std::optional<NavPoint> nearestPoint(const Vec3& p) const;
    // The corner path from the mesh point nearest from to the one nearest to; empty corners
    // when either end finds no mesh.
    NavPath findPath(const Vec3& from, const Vec3& to) const;
    // True when a straight walk over the surface from from (snapped to the mesh) reaches to
    // without meeting an edge of the mesh.
    bool straightWalkable(const Vec3& from, const Vec3& to) const;

    // The mesh's one Detour tile, byte for byte as Detour holds it.
    std::span<const unsigned char> tileData() const;

    dtNavMesh& detourMesh() const { return *mesh_; }
    const dtQueryFilter& filter() const { return *filter_; }

private:
    NavMesh(dtNavMesh* mesh, const NavBakeSettings& settings, const Vec3& bmin, const Vec3& bmax);
    friend struct NavMeshFactory;
    std::optional<NavPoint> nearestWithin(const Vec3& p, const Vec3& half) const;
    NavPoint closestWithin(const Vec3& p, const NavPoint& found, const Vec3& half) const;

    dtNavMesh* mesh_;
    dtNavMeshQuery* query_;
    std::unique_ptr<dtQueryFilter> filter_;
    NavBakeSettings settings_;
    Vec3 boundsMin_;
    Vec3 boundsMax_;
};

// The outcome of a bake: a mesh, or why there is none.
struct NavBakeResult {
    std::unique_ptr<NavMesh> mesh;
    std::string error;
    explicit operator bool() const { return mesh != nullptr; }
};

} // namespace tf
