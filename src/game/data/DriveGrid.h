#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace game {

struct EnvironmentData;

// Where a tank can stand in an environment, on a square grid over its play area: a cell is
// free when a tank of the given clearance radius centred there touches no static obstacle
// (a collider that is not a drivable surface). Used to check level placements.
class DriveGrid {
public:
    DriveGrid(const EnvironmentData& env, float clearance, float cellSize = 2.0f);

    // Marks a box standing at centre (its footprint turned by yaw) as an obstacle, as the
    // level's own cover is.
    void block(const tf::Vec3& centre, const tf::Vec3& size, float yawDegrees);

    // Inside the play area (world x and z).
    bool inPlayArea(const tf::Vec3& world) const;
    // Inside the play area and clear of obstacles.
    bool isFree(const tf::Vec3& world) const;

    // Cells a tank reaches by driving from a start point (none if the start is not free).
    class Reach {
    public:
        bool reaches(const tf::Vec3& world) const;

    private:
        friend class DriveGrid;
        explicit Reach(const DriveGrid& grid) : grid_(&grid) {}
        const DriveGrid* grid_;
        std::vector<std::uint8_t> reached_;
    };
    Reach reachFrom(const tf::Vec3& start) const;

private:
    // Index of the cell holding a world point, or -1 outside the grid.
    long cellOf(const tf::Vec3& world) const;
    tf::Vec2 cellCentre(int ix, int iz) const;
    void markObstacles(const EnvironmentData& env, float clearance);
    void markFootprint(const tf::Vec2& min, const tf::Vec2& max, float clearance);

    tf::Vec2 origin_{0, 0};
    float cell_ = 2;
    float clearance_ = 0;
    int nx_ = 0;
    int nz_ = 0;
    std::vector<std::uint8_t> blocked_;
};

} // namespace game
