#include "platform/nav/NavMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <type_traits>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <RecastAlloc.h>

#include "platform/core/AllocationCounter.h"

namespace tf {

static_assert(std::is_same_v<NavPolyRef, dtPolyRef>, "Detour was built with another dtPolyRef");

namespace {

void* countedAlloc(std::size_t size, dtAllocHint)
{
    return AllocationCounter::allocate(size);
}

void* countedBakeAlloc(std::size_t size, rcAllocHint)
{
    return AllocationCounter::allocate(size);
}

// Recast's and Detour's heap use is counted with the program's.
const bool navCounted = [] {
    dtAllocSetCustom(&countedAlloc, &AllocationCounter::release);
    rcAllocSetCustom(&countedBakeAlloc, &AllocationCounter::release);
    return true;
}();

constexpr int kMaxPathPolys = 1024;
constexpr int kQueryNodes = 4096;

const float* raw(const Vec3& v)
{
    return &v.x;
}

// Detour's nearest-polygon rule (a point over a polygon within climb height counts as on it),
// measured from a point that may lie outside the box searched.
class NearestTo final : public dtPolyQuery {
public:
    NearestTo(const dtNavMeshQuery& query, const Vec3& p) : query_(query), p_(p) {}

    void process(const dtMeshTile* tile, dtPoly** /*polys*/, dtPolyRef* refs, int count) override
    {
        for (int i = 0; i < count; ++i) {
            Vec3 closest(0);
            bool over = false;
            if (dtStatusFailed(query_.closestPointOnPoly(refs[i], raw(p_), &closest.x, &over))) {
                continue;
            }
            // In double: far from the mesh a float square would drown the sideways offset.
            const glm::dvec3 diff = glm::dvec3(p_) - glm::dvec3(closest);
            const double above = std::max(std::abs(diff.y) - tile->header->walkableClimb, 0.0);
            const double d = over ? above * above : glm::dot(diff, diff);
            if (d < best_) {
                best_ = d;
                found_ = NavPoint{refs[i], closest};
            }
        }
    }
    const std::optional<NavPoint>& found() const { return found_; }

private:
    const dtNavMeshQuery& query_;
    Vec3 p_;
    double best_ = std::numeric_limits<double>::max();
    std::optional<NavPoint> found_;
};

} // namespace

float NavPath::length() const
{
    float total = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        total += glm::distance(corners[i - 1], corners[i]);
    }
    return total;
}

NavMesh::NavMesh(dtNavMesh* mesh, const NavBakeSettings& settings, const Vec3& bmin,
                 const Vec3& bmax)
    : mesh_(mesh),
      query_(dtAllocNavMeshQuery()),
      filter_(std::make_unique<dtQueryFilter>()),
      settings_(settings),
      boundsMin_(bmin),
      boundsMax_(bmax)
{
    (void)navCounted;
    query_->init(mesh_, kQueryNodes);
}

NavMesh::~NavMesh()
{
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

int NavMesh::polygonCount() const
{
    const dtNavMesh& mesh = *mesh_;
    int count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile && tile->header) {
            count += tile->header->polyCount;
        }
    }
    return count;
}

std::optional<NavPoint> NavMesh::nearestWithin(const Vec3& p, const Vec3& half) const
{
    // Only the part of the box over the mesh is searched: Detour visits every tile cell a box
    // covers, and the box around a point far off the mesh would take it seconds.
    // The margin covers surfaces Recast puts up to a voxel outside the bounds it reports.
    const Vec3 margin(std::max(1.0f, 2 * settings_.cellHeight));
    const Vec3 lo = glm::max(p - half, boundsMin_ - margin);
    const Vec3 hi = glm::min(p + half, boundsMax_ + margin);
    if (lo.x > hi.x || lo.y > hi.y || lo.z > hi.z) {
        return std::nullopt;
    }
    NearestTo nearest(*query_, p);
    const Vec3 center = (lo + hi) * 0.5f;
    const Vec3 extent = (hi - lo) * 0.5f;
    query_->queryPolygons(raw(center), raw(extent), filter_.get(), &nearest);
    return nearest.found();
}

NavPoint NavMesh::closestWithin(const Vec3& p, const NavPoint& found, const Vec3& half) const
{
    // The box only proves found is nearest within its smallest half extent; beyond that a
    // closer polygon may lie outside the box, so look once more with a box reaching found.
    const float d = glm::distance(p, found.position);
    if (d <= std::min({half.x, half.y, half.z})) {
        return found;
    }
    return nearestWithin(p, Vec3(d * 1.01f)).value_or(found);
}

std::optional<NavPoint> NavMesh::nearestPoint(const Vec3& p) const
{
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
        return std::nullopt;
    }
    // Start near the agent's own size and widen fourfold, so points on the mesh cost one
    // small query and far ones still find the nearest edge.
    const Vec3 whole = (boundsMax_ - boundsMin_) + glm::abs(p - (boundsMin_ + boundsMax_) * 0.5f);
    Vec3 half(std::max(settings_.agentRadius * 2, 1.0f), std::max(settings_.agentHeight, 2.0f),
              std::max(settings_.agentRadius * 2, 1.0f));
    for (;;) {
        if (const auto found = nearestWithin(p, half)) {
            return closestWithin(p, *found, half);
        }
        if (half.x >= whole.x && half.y >= whole.y && half.z >= whole.z) {
            return std::nullopt;
        }
        half *= 4.0f;
    }
}

NavPath NavMesh::findPath(const Vec3& from, const Vec3& to) const
{
    NavPath path;
    const auto start = nearestPoint(from);
    const auto end = nearestPoint(to);
    if (!start || !end) {
        return path;
    }
    std::array<dtPolyRef, kMaxPathPolys> polys{};
    int polyCount = 0;
    const dtStatus status = query_->findPath(start->polygon, end->polygon, raw(start->position),
                                             raw(end->position), filter_.get(), polys.data(),
                                             &polyCount, kMaxPathPolys);
    if (dtStatusFailed(status) || polyCount == 0) {
        return path;
    }
    Vec3 target = end->position;
    if (polys[polyCount - 1] != end->polygon) {
        // Partial path: head for the closest point of the last polygon reached.
        query_->closestPointOnPoly(polys[polyCount - 1], raw(end->position), &target.x, nullptr);
    }
    std::array<float, kMaxPathPolys * 3> points{};
    int pointCount = 0;
    query_->findStraightPath(raw(start->position), raw(target), polys.data(), polyCount,
                             points.data(), nullptr, nullptr, &pointCount, kMaxPathPolys);
    for (int i = 0; i < pointCount; ++i) {
        path.corners.emplace_back(points[3 * i], points[3 * i + 1], points[3 * i + 2]);
    }
    path.complete = polys[polyCount - 1] == end->polygon &&
                    !dtStatusDetail(status, DT_PARTIAL_RESULT);
    return path;
}

bool NavMesh::straightWalkable(const Vec3& from, const Vec3& to) const
{
    const auto start = nearestPoint(from);
    if (!start) {
        return false;
    }
    float t = 0;
    Vec3 normal(0);
    std::array<dtPolyRef, kMaxPathPolys> polys{};
    int polyCount = 0;
    const dtStatus status = query_->raycast(start->polygon, raw(start->position), raw(to),
                                            filter_.get(), &t, &normal.x, polys.data(), &polyCount,
                                            kMaxPathPolys);
    // t is FLT_MAX when the ray reached the end without hitting an edge.
    return dtStatusSucceed(status) && t > 1.0f;
}

} // namespace tf
