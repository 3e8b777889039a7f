/*
 * Rasterises an environment's obstacles into a grid of blocked cells and answers whether a point
 * is free or can be driven to from another. The constructor sizes the grid and marks the
 * environment's colliders; block adds further boxes through the same markFootprint. Points are
 * world coordinates, turned into a row-major cell index by cellOf, which the queries share. A
 * Reach keeps a pointer to its grid and a snapshot of the filled cells, so the grid must outlive
 * it and boxes blocked later don't change it.
 */
#include "game/data/DriveGrid.h"

#include <algorithm>
#include <cmath>

#include "game/data/EnvironmentData.h"

namespace game {

namespace {

// Obstacles entirely above this height over the ground do not stop a tank.
constexpr float kTankHeight = 2.5f;

struct Box3 {
    tf::Vec3 min;
    tf::Vec3 max;
};

// World bounds of a primitive: the unit cube scaled, rotated and moved, corner by corner.
Box3 boundsOf(const PrimitiveData& p, const tf::Vec3& offset)
{
    const tf::Quat q = tf::quatFromEuler(p.rotation);
    Box3 b{tf::Vec3(1e30f), tf::Vec3(-1e30f)};
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the side on x, y and z: i = 5 gives +x, -y, +z.
        const tf::Vec3 corner((i & 1 ? 0.5f : -0.5f) * p.size.x, (i & 2 ? 0.5f : -0.5f) * p.size.y,
                              (i & 4 ? 0.5f : -0.5f) * p.size.z);
        const tf::Vec3 w = q * corner + p.position + offset;
        b.min = glm::min(b.min, w);
        b.max = glm::max(b.max, w);
    }
    return b;
}

} // namespace

DriveGrid::DriveGrid(const EnvironmentData& env, float clearance, float cellSize)
    : cell_(cellSize), clearance_(clearance)
{
    const tf::Vec2 offset(env.placement.position.x, env.placement.position.z);
    origin_ = env.playArea.min + offset;
    const tf::Vec2 extent = env.playArea.max - env.playArea.min;
    // Rounded up so that a partial cell at the far edge is covered too: 21 units at 2 per cell
    // give 11 cells.
    nx_ = std::max(1, int(std::ceil(extent.x / cell_)));
    nz_ = std::max(1, int(std::ceil(extent.y / cell_)));
    blocked_.assign(std::size_t(nx_) * std::size_t(nz_), 0);
    // markFootprint reads origin_, the cell counts and blocked_, so this has to come last.
    markObstacles(env, clearance);
}

void DriveGrid::markObstacles(const EnvironmentData& env, float clearance)
{
    const float ground = env.placement.position.y;
    for (const PrimitiveData& p : env.primitives) {
        if (!p.collider || p.surface) {
            continue;
        }
        const Box3 b = boundsOf(p, env.placement.position);
        // The lowest point decides: an underside 2.6 above the placement height is driven under,
        // one at 2.4 blocks its whole footprint.
        if (b.min.y > ground + kTankHeight) {
            continue;
        }
        markFootprint(tf::Vec2(b.min.x, b.min.z), tf::Vec2(b.max.x, b.max.z), clearance);
    }
}

void DriveGrid::block(const tf::Vec3& centre, const tf::Vec3& size, float yawDegrees)
{
    PrimitiveData p;
    p.position = centre;
    p.size = size;
    p.rotation = tf::Vec3(0, yawDegrees, 0);
    const Box3 b = boundsOf(p, tf::Vec3(0));
    markFootprint(tf::Vec2(b.min.x, b.min.z), tf::Vec2(b.max.x, b.max.z), clearance_);
}

void DriveGrid::markFootprint(const tf::Vec2& min, const tf::Vec2& max, float clearance)
{
    // Clamped to the grid; a footprint too far outside it leaves an empty range and marks nothing.
    const int x0 = std::max(0, int(std::floor((min.x - clearance - origin_.x) / cell_)));
    const int x1 = std::min(nx_ - 1, int(std::floor((max.x + clearance - origin_.x) / cell_)));
    const int z0 = std::max(0, int(std::floor((min.y - clearance - origin_.y) / cell_)));
    const int z1 = std::min(nz_ - 1, int(std::floor((max.y + clearance - origin_.y) / cell_)));
    for (int iz = z0; iz <= z1; ++iz) {
        for (int ix = x0; ix <= x1; ++ix) {
            const tf::Vec2 c = cellCentre(ix, iz);
            // Distance from the cell centre to the footprint rectangle.
            const float dx = std::max({min.x - c.x, 0.0f, c.x - max.x});
            const float dz = std::max({min.y - c.y, 0.0f, c.y - max.y});
            // Squared to avoid a root. With clearance 2.5, a centre 1.5 and 2 off a corner gives
            // 6.25 against 6.25 and stays free.
            if (dx * dx + dz * dz < clearance * clearance) {
                blocked_[std::size_t(iz) * std::size_t(nx_) + std::size_t(ix)] = 1;
            }
        }
    }
}

tf::Vec2 DriveGrid::cellCentre(int ix, int iz) const
{
    return origin_ + tf::Vec2((float(ix) + 0.5f) * cell_, (float(iz) + 0.5f) * cell_);
}

long DriveGrid::cellOf(const tf::Vec3& world) const
{
    const float fx = (world.x - origin_.x) / cell_;
    const float fz = (world.z - origin_.y) / cell_;
    // Tested before the casts, which truncate towards zero and would put -0.5 into column 0.
    if (fx < 0 || fz < 0 || fx >= float(nx_) || fz >= float(nz_)) {
        return -1;
    }
    return long(fz) * nx_ + long(fx);
}

bool DriveGrid::inPlayArea(const tf::Vec3& world) const
{
    return cellOf(world) >= 0;
}

bool DriveGrid::isFree(const tf::Vec3& world) const
{
    const long c = cellOf(world);
    return c >= 0 && !blocked_[std::size_t(c)];
}

DriveGrid::Reach DriveGrid::reachFrom(const tf::Vec3& start) const
{
    Reach reach(*this);
    std::vector<std::uint8_t>& reached = reach.reached_;
    reached.assign(blocked_.size(), 0);
    const long first = cellOf(start);
    if (first < 0 || blocked_[std::size_t(first)]) {
        return reach;
    }
    // A scanline fill: each seed's whole open run along x at once, then one seed per open run
    // touching it in the rows either side. It reaches the same cells as stepping to the four
    // neighbours one by one, at a fraction of the bookkeeping.
    const auto open = [&](long c) { return !blocked_[std::size_t(c)] && !reached[std::size_t(c)]; };
    const long cells = long(blocked_.size());
    std::vector<long> seeds{first};
    while (!seeds.empty()) {
        const long c = seeds.back();
        seeds.pop_back();
        // An earlier run may have filled this seed since it was queued.
        if (!open(c)) {
            continue;
        }
        // First cell of c's row, which keeps the run from spilling into the next row: with nx_ 10,
        // c = 37 gives 30 and the run stays within 30 to 39.
        const long row = c / nx_ * nx_;
        long lo = c;
        long hi = c;
        while (lo > row && open(lo - 1)) {
            --lo;
        }
        while (hi + 1 < row + nx_ && open(hi + 1)) {
            ++hi;
        }
        std::fill(reached.begin() + lo, reached.begin() + hi + 1, std::uint8_t(1));
        for (const long step : {-long(nx_), long(nx_)}) {
            if (row + step < 0 || row + step >= cells) {
                continue;
            }
            // One seed per run is enough, as popping it widens it both ways; open, open, blocked,
            // open queues the first and the fourth cell.
            bool inRun = false;
            for (long k = lo + step; k <= hi + step; ++k) {
                const bool o = open(k);
                if (o && !inRun) {
                    seeds.push_back(k);
                }
                inRun = o;
            }
        }
    }
    return reach;
}

bool DriveGrid::Reach::reaches(const tf::Vec3& world) const
{
    const long c = grid_->cellOf(world);
    return c >= 0 && reached_[std::size_t(c)];
}

} // namespace game
