#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/nav/NavBuildInput.h"
#include "platform/nav/NavMesh.h"

namespace tf {
class Scene;
class Transform;
} // namespace tf

namespace tools {

// Stick input: throttle and steering, each -1..1.
struct DriveInput {
    float throttle = 0;
    float steering = 0;
};

// The autopilot's drive over the level, as a player who knows the map drives: a navigation
// mesh baked from the level's static geometry for a tank of the autopilot's width, paths over
// it to a goal, the stick input that follows them, a way out when the tank sticks against
// something, and the places of the map not yet looked at.
class AutopilotRoute {
public:
    // How far from the middle of the tank walls are kept.
    float tankRadius = 3.0f;
    // Spacing of the places visited while searching for enemies.
    float searchSpacing = 30.0f;

    // Bakes the mesh of the scene's static geometry (unless it is the geometry baked last) and
    // lays out the search places a tank at start can reach; false with the reason in error().
    bool prepare(const tf::Scene& scene, const tf::Vec3& start);
    bool ready() const { return mesh_ != nullptr; }
    // The baked mesh: the ground the tank has learnt; nullptr before prepare() or after a failure.
    const tf::NavMesh* mesh() const { return mesh_.get(); }
    const std::string& error() const { return error_; }

    // The input that drives the tank along the mesh towards goal, stopping within arrive of it.
    DriveInput driveTo(const tf::Transform& tank, const tf::Vec3& goal, float arrive, float now);
    // The input that turns the tank on the spot to face point.
    static DriveInput face(const tf::Transform& tank, const tf::Vec3& point);
    // Forgets the current path (the goal changed its nature).
    void dropPath() { path_.corners.clear(); }

    // The nearest reachable place not yet visited, none when every one has been.
    std::optional<tf::Vec3> nextUnexplored(const tf::Vec3& from) const;
    // Marks the places within radius of at as visited.
    void markVisited(const tf::Vec3& at, float radius);
    // Lays the search places out again, to look everywhere once more.
    void restartSearch(const tf::Vec3& from);

private:
    // What prepare() bakes from: the scene's static geometry with its water walled off.
    static tf::NavBuildInput groundOf(const tf::Scene& scene);
    tf::NavBakeSettings bakeSettings() const;
    void plan(const tf::Vec3& from, const tf::Vec3& goal, float now);
    DriveInput steerTowards(const tf::Transform& tank, const tf::Vec3& point, float slowWithin,
                            float distanceLeft) const;
    bool stuck(const tf::Transform& tank, bool pushing, float now);
    // Whether the tank can back off without nearing the water more than the mesh lets it.
    bool roomBehind(const tf::Transform& tank) const;
    void layOutSearch(const tf::Vec3& start);

    std::unique_ptr<tf::NavMesh> mesh_;
    tf::NavBuildInput learntFrom_; // the static geometry mesh_ was baked from
    std::string error_;
    tf::NavPath path_;
    std::size_t corner_ = 0;
    tf::Vec3 plannedGoal_{0};
    float plannedAt_ = -1e9f;
    tf::Vec3 progressFrom_{0};
    float progressYaw_ = 0;
    float progressSince_ = 0;
    float reverseUntil_ = -1;
    float reverseSteering_ = 0;
    std::vector<tf::Vec3> unexplored_;
};

} // namespace tools
