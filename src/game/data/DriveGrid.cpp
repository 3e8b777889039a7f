#include "game/data/DriveGrid.h"

#include <algorithm>
#include <cmath>
#include <deque>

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
    nx_ = std::max(1, int(std::ceil(extent.x / cell_)));
    nz_ = std::max(1, int(std::ceil(extent.y / cell_)));
    blocked_.assign(std::size_t(nx_) * std::size_t(nz_), 0);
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
    reach.reached_.assign(blocked_.size(), 0);
    const long first = cellOf(start);
    if (first < 0 || blocked_[std::size_t(first)]) {
        return reach;
    }
    std::deque<long> open{first};
    reach.reached_[std::size_t(first)] = 1;
    while (!open.empty()) {
        const long c = open.front();
        open.pop_front();
        const long ix = c % nx_;
        const long iz = c / nx_;
        const long next[4][2] = {{ix - 1, iz}, {ix + 1, iz}, {ix, iz - 1}, {ix, iz + 1}};
        for (const auto& n : next) {
            if (n[0] < 0 || n[1] < 0 || n[0] >= nx_ || n[1] >= nz_) {
                continue;
            }
            const long k = n[1] * nx_ + n[0];
            if (!blocked_[std::size_t(k)] && !reach.reached_[std::size_t(k)]) {
                reach.reached_[std::size_t(k)] = 1;
                open.push_back(k);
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
