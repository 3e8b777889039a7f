/*
 * Checks where the things of a level stand, using the drive grid of its environment. A Checker
 * makes a second grid with the level's cover added and computes from it what can be reached from
 * the start pose. The tests build on each other: reachable() calls free(), which calls inArea(),
 * so a position is reported for the simplest reason that applies. The first failure throws and
 * ends the run.
 */
#include "game/data/LevelPlacement.h"

#include "game/data/DataError.h"
#include "game/data/DriveGrid.h"
#include "game/data/EnvironmentData.h"
#include "game/data/LevelData.h"

namespace game {

namespace {

// An enemy closer than this to the start would be on top of the player at once.
constexpr float kMinStartDistance = 20.0f;
// Measured between the two positions on the ground plane, without regard to the size or heading of
// the tanks.
constexpr float kMinEnemySpacing = 6.0f;

// Holds references to the level, the grid and the file name, so these must outlive it. The members
// are set once in the constructor and the checks are const, so their order affects only which
// fault is reported first.
class Checker {
public:
    // The reach is computed on covered_, not on the bare grid, so a position that the level's
    // cover closes off counts as unreachable.
    Checker(const LevelData& level, const EnvironmentData& env, const DriveGrid& grid,
            const std::string& file)
        : level_(level),
          envName_(environmentName(env.kind)),
          grid_(grid),
          covered_(withCover(grid, level)),
          file_(file),
          reach_(covered_.reachFrom(level.tankPosition.position))
    {
    }

    void run() const
    {
        // The start pose comes first because reachability is measured from it: with a blocked
        // start, errors about other objects would mislead.
        free(level_.tankPosition.position, "/tankPosition/position", "the start pose");
        for (std::size_t i = 0; i < level_.cover.size(); ++i) {
            // Cover is tested against the play area alone. free() also consults covered_, where
            // this same piece is blocked in, and would count it as its own obstacle.
            inArea(level_.cover[i].pose.position, "/cover/" + std::to_string(i) + "/pose/position",
                   "the cover");
        }
        for (std::size_t i = 0; i < level_.enemies.size(); ++i) {
            checkEnemy(i);
        }
        checkProps();
    }

private:
    // The environment's grid with the level's own cover standing in it.
    static DriveGrid withCover(const DriveGrid& grid, const LevelData& level)
    {
        // Works on a copy, so the caller's grid stays unchanged and free() can still tell the
        // environment's obstacles from the level's cover.
        DriveGrid own = grid;
        for (const CoverData& c : level.cover) {
            own.block(c.pose.position, c.size, c.pose.yaw);
        }
        return own;
    }

    // Does not return, and the checks depend on that: code after a failed test may assume that the
    // test held.
    void fail(const std::string& path, const std::string& reason) const
    {
        throw DataError(file_, path, reason);
    }

    void inArea(const tf::Vec3& p, const std::string& path, const std::string& what) const
    {
        if (!grid_.inPlayArea(p)) {
            fail(path, what + " is outside the " + envName_ + " play area");
        }
    }

    // The bare grid is asked before the covered one. A position that passes the first and fails
    // the second must be blocked by cover, which is how the two messages are told apart.
    void free(const tf::Vec3& p, const std::string& path, const std::string& what) const
    {
        inArea(p, path, what);
        if (!grid_.isFree(p)) {
            fail(path,
                 what + " is inside or against an obstacle of the " + envName_ + " environment");
        }
        if (!covered_.isFree(p)) {
            fail(path, what + " is inside or against the level's cover");
        }
    }

    // Runs free() first, so an object inside an obstacle is reported as such and not as out of
    // reach.
    void reachable(const tf::Vec3& p, const std::string& path, const std::string& what) const
    {
        free(p, path, what);
        if (!reach_.reaches(p)) {
            fail(path, what + " cannot be reached by driving from the start pose");
        }
    }

    // Checks one enemy against the grid, the start and the enemies before it in the list, then its
    // pickups.
    void checkEnemy(std::size_t i) const
    {
        const EnemyData& e = level_.enemies[i];
        const std::string base = "/enemies/" + std::to_string(i);
        const tf::Vec3& p = e.pose.position;
        reachable(p, base + "/pose/position", "the enemy");
        // Distances ignore height: the second component of these vectors holds the world z. An
        // enemy 12 units away in x and 16 in z is exactly 20 away and passes, as the comparison is
        // strict.
        const tf::Vec2 flat(p.x, p.z);
        const tf::Vec2 start(level_.tankPosition.position.x, level_.tankPosition.position.z);
        if (glm::distance(flat, start) < kMinStartDistance) {
            fail(base + "/pose/position", "the enemy stands closer than 20 units to the start");
        }
        // Looking only at earlier enemies tests each pair once and puts the blame on the later
        // one. Offsets of 3 and 5 give about 5.83, which is too close, while 4 and 5 give about
        // 6.4 and pass.
        for (std::size_t j = 0; j < i; ++j) {
            const tf::Vec3& q = level_.enemies[j].pose.position;
            if (glm::distance(flat, tf::Vec2(q.x, q.z)) < kMinEnemySpacing) {
                fail(base + "/pose/position",
                     "the enemy overlaps the enemy at /enemies/" + std::to_string(j));
            }
        }
        if (e.healthPickup) {
            reachable(*e.healthPickup, base + "/healthPickup", "the health pickup");
        }
        if (e.firePickup) {
            reachable(*e.firePickup, base + "/firePickup", "the flamethrower pickup");
        }
    }

    // Markers and pickups must be reachable by driving. Trucks, their waypoints, oil tanks, tents
    // and lookouts need just a free position, so they may stand in a spot cut off from the start.
    void checkProps() const
    {
        for (std::size_t t = 0; t < level_.trucks.size(); ++t) {
            const std::string base = "/trucks/" + std::to_string(t);
            free(level_.trucks[t].pose.position, base + "/pose/position", "the truck");
            // Waypoints are tested one by one; the stretch between two of them is not looked at.
            for (std::size_t k = 0; k < level_.trucks[t].path.size(); ++k) {
                free(level_.trucks[t].path[k], base + "/path/" + std::to_string(k), "the waypoint");
            }
        }
        // Targets a level is won by: one inside a building could never be hit.
        for (std::size_t k = 0; k < level_.oilTanks.size(); ++k) {
            free(level_.oilTanks[k].pose.position,
                 "/oilTanks/" + std::to_string(k) + "/pose/position", "the oil tank");
        }
        for (std::size_t k = 0; k < level_.tents.size(); ++k) {
            free(level_.tents[k].pose.position, "/tents/" + std::to_string(k) + "/pose/position",
                 "the tent");
        }
        for (std::size_t k = 0; k < level_.joystickMarkers.size(); ++k) {
            reachable(level_.joystickMarkers[k].position,
                      "/joystickMarkers/" + std::to_string(k) + "/position", "the marker");
        }
        for (std::size_t k = 0; k < level_.pickups.size(); ++k) {
            reachable(level_.pickups[k].position, "/pickups/" + std::to_string(k) + "/position",
                      "the pickup");
        }
        for (std::size_t k = 0; k < level_.lookouts.size(); ++k) {
            free(level_.lookouts[k].position, "/lookouts/" + std::to_string(k) + "/position",
                 "the lookout");
        }
        if (level_.airstrikePickup) {
            reachable(*level_.airstrikePickup, "/airstrikePickup", "the airstrike pickup");
        }
    }

    const LevelData& level_;
    std::string envName_;
    const DriveGrid& grid_;
    // Must stay declared before reach_: members are initialised in declaration order, and reach_
    // is computed from this grid.
    DriveGrid covered_;
    const std::string& file_;
    DriveGrid::Reach reach_;
};

} // namespace

// The temporary Checker lives until run() returns, so its references to the arguments stay valid
// throughout.
void checkLevelPlacement(const LevelData& level, const EnvironmentData& env, const DriveGrid& grid,
                         const std::string& file)
{
    Checker(level, env, grid, file).run();
}

} // namespace game
