#include "tools/autopilot/AutopilotRoute.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/level/LevelNavMesh.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshLibrary.h"
#include "platform/nav/NavSceneGeometry.h"
#include "platform/render/MeshRenderer.h"
#include "tools/autopilot/AutopilotGunnery.h"

namespace tools {

namespace {

// Replanning: after this long, or when the goal moved this far.
constexpr float kReplanEvery = 1.0f;
constexpr float kReplanShift = 3.0f;
// A corner counts as passed this close.
constexpr float kCornerReached = 3.0f;
// Pushing for this long without covering kStuckDistance means stuck; then back off for
// kReverseTime.
constexpr float kStuckTime = 2.5f;
constexpr float kStuckDistance = 1.5f;
constexpr float kStuckTurn = 30;
constexpr float kReverseTime = 1.5f;
// Backing off stops when this far behind the tank is as near the water as the mesh keeps it.
constexpr float kRoomBehind = 2.0f;
constexpr const char* kWater = "Water";

float flatDistance(const tf::Vec3& a, const tf::Vec3& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

float headingError(const tf::Transform& tank, const tf::Vec3& point)
{
    const tf::Vec3 to = point - tank.position();
    return turnBetween(yawOf(tank.forward()), yawOf(to));
}

// The water drawn in the level (its surfaces), which ends the level for a tank that drives in:
// the mesh leaves it out as if it were a wall.
void keepOutOfWater(const tf::Scene& scene, tf::NavBuildInput& ground)
{
    for (const auto& root : scene.rootObjects()) {
        root->forEachInTree(false, [&](const tf::GameObject& o) {
            if (o.name() != "Water") {
                return;
            }
            // Flat boxes: where each is drawn, raised into a block a tank cannot pass.
            for (const tf::MeshRenderer* surface : o.getComponentsInChildren<tf::MeshRenderer>()) {
                const tf::Transform& t = surface->transform();
                const tf::Vec3 size = glm::abs(t.lossyScale());
                ground.addBox(kWater, t.position() + tf::Vec3(0, 1.5f, 0),
                              tf::Vec3(size.x, 3, size.z), t.rotation());
            }
        });
    }
}

} // namespace

namespace {

bool sameBoxes(const std::vector<tf::NavBuildBox>& a, const std::vector<tf::NavBuildBox>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const tf::NavBuildBox& x, const tf::NavBuildBox& y) {
                          return x.center == y.center && x.rotation == y.rotation &&
                                 x.size == y.size;
                      });
}

bool sameMeshes(const std::vector<tf::NavBuildMesh>& a, const std::vector<tf::NavBuildMesh>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const tf::NavBuildMesh& x, const tf::NavBuildMesh& y) {
                          return x.vertices == y.vertices && x.indices == y.indices;
                      });
}

} // namespace

tf::NavBuildInput AutopilotRoute::groundOf(const tf::Scene& scene)
{
    tf::NavBuildInput input = tf::gatherStaticColliders(scene);
    keepOutOfWater(scene, input);
    return input;
}

tf::NavBakeSettings AutopilotRoute::bakeSettings() const
{
    tf::NavBakeSettings settings;
    // A metre is fine enough for a tank six wide and keeps the bake short.
    settings.cellSize = 1.0f;
    settings.cellHeight = 0.1f;
    settings.agentRadius = tankRadius;
    settings.agentHeight = 3.0f;
    // The tracks take ramps but stop at a kerb: a pavement slab's 0.25 step is a wall to them.
    settings.agentMaxClimb = 0.15f;
    return settings;
}

bool AutopilotRoute::prepare(const tf::Scene& scene, const tf::Vec3& start)
{
    tf::NavBuildInput input = groundOf(scene);
    // Levels of one environment share their streets: a map learnt once is known.
    const bool known = mesh_ && sameBoxes(input.boxes, learntFrom_.boxes) &&
                       sameMeshes(input.meshes, learntFrom_.meshes);
    if (!known) {
        tf::NavBakeResult baked = tf::NavMeshLibrary::bake(game::shippedNavMeshDir(), input,
                                                           bakeSettings());
        mesh_ = std::move(baked.mesh);
        error_ = baked.error;
        learntFrom_ = std::move(input);
    }
    path_ = {};
    unexplored_.clear();
    if (mesh_) {
        layOutSearch(start);
    }
    return ready();
}

void AutopilotRoute::layOutSearch(const tf::Vec3& start)
{
    const tf::Vec3 lo = mesh_->boundsMin();
    const tf::Vec3 hi = mesh_->boundsMax();
    for (float x = lo.x + searchSpacing / 2; x < hi.x; x += searchSpacing) {
        for (float z = lo.z + searchSpacing / 2; z < hi.z; z += searchSpacing) {
            // Searched from the tank's height, so a place finds the street before a roof.
            const tf::Vec3 p(x, start.y, z);
            const std::optional<tf::NavPoint> on = mesh_->nearestPoint(p);
            if (on && flatDistance(on->position, p) < searchSpacing / 2 &&
                mesh_->findPath(start, on->position).complete) {
                unexplored_.push_back(on->position);
            }
        }
    }
}

std::optional<tf::Vec3> AutopilotRoute::nextUnexplored(const tf::Vec3& from) const
{
    // Battles are fought round the middle of the map, so the search leans inwards.
    const tf::Vec3 middle = mesh_ ? (mesh_->boundsMin() + mesh_->boundsMax()) * 0.5f : from;
    std::optional<tf::Vec3> best;
    float bestScore = std::numeric_limits<float>::max();
    for (const tf::Vec3& p : unexplored_) {
        const float score = flatDistance(from, p) + 0.5f * flatDistance(p, middle);
        if (score < bestScore) {
            bestScore = score;
            best = p;
        }
    }
    return best;
}

void AutopilotRoute::markVisited(const tf::Vec3& at, float radius)
{
    std::erase_if(unexplored_, [&](const tf::Vec3& p) { return flatDistance(p, at) < radius; });
}

void AutopilotRoute::restartSearch(const tf::Vec3& from)
{
    unexplored_.clear();
    if (mesh_) {
        layOutSearch(from);
    }
}

void AutopilotRoute::plan(const tf::Vec3& from, const tf::Vec3& goal, float now)
{
    path_ = mesh_->findPath(from, goal);
    corner_ = path_.corners.size() > 1 ? 1 : 0;
    plannedGoal_ = goal;
    plannedAt_ = now;
}

DriveInput AutopilotRoute::face(const tf::Transform& tank, const tf::Vec3& point)
{
    const float err = headingError(tank, point);
    return DriveInput{0, std::clamp(err / 15.0f, -1.0f, 1.0f)};
}

DriveInput AutopilotRoute::steerTowards(const tf::Transform& tank, const tf::Vec3& point,
                                        float slowWithin, float distanceLeft) const
{
    const float err = headingError(tank, point);
    DriveInput in;
    in.steering = std::clamp(err / 20.0f, -1.0f, 1.0f);
    const float turn = std::abs(err);
    if (turn < 45) {
        in.throttle = std::max(0.3f, 1 - turn / 60);
        if (slowWithin > 0) {
            in.throttle *= std::clamp(distanceLeft / slowWithin, 0.35f, 1.0f);
        }
    }
    return in;
}

bool AutopilotRoute::stuck(const tf::Transform& tank, bool pushing, float now)
{
    // Turning on the spot counts as progress only while the heading changes: a hull wedged
    // against a crate turns back and forth by a few degrees and gets nowhere.
    const float yaw = yawOf(tank.forward());
    if (!pushing || flatDistance(tank.position(), progressFrom_) > kStuckDistance ||
        std::abs(turnBetween(progressYaw_, yaw)) > kStuckTurn) {
        progressFrom_ = tank.position();
        progressYaw_ = yaw;
        progressSince_ = now;
        return false;
    }
    return now - progressSince_ > kStuckTime;
}

DriveInput AutopilotRoute::driveTo(const tf::Transform& tank, const tf::Vec3& goal, float arrive,
                                   float now)
{
    const tf::Vec3 here = tank.position();
    if (now < reverseUntil_) {
        return DriveInput{roomBehind(tank) ? -1.0f : 0.0f, reverseSteering_};
    }
    const float left = flatDistance(here, goal);
    if (left <= arrive || !mesh_) {
        stuck(tank, false, now);
        return mesh_ ? DriveInput{} : steerTowards(tank, goal, 8, left);
    }
    if (path_.corners.empty() || now - plannedAt_ > kReplanEvery ||
        flatDistance(goal, plannedGoal_) > kReplanShift) {
        plan(here, goal, now);
    }
    while (corner_ + 1 < path_.corners.size() &&
           flatDistance(here, path_.corners[corner_]) < kCornerReached) {
        ++corner_;
    }
    const tf::Vec3 next = path_.corners.empty() ? goal : path_.corners[corner_];
    const DriveInput in = steerTowards(tank, next, 8, left - arrive);
    if (stuck(tank, in.throttle > 0.25f || std::abs(in.steering) > 0.5f, now)) {
        // Back away turning the other way, then find the path afresh.
        reverseUntil_ = now + kReverseTime;
        reverseSteering_ = in.steering >= 0 ? 1.0f : -1.0f;
        progressSince_ = now + kReverseTime;
        dropPath();
        return DriveInput{roomBehind(tank) ? -1.0f : 0.0f, reverseSteering_};
    }
    return in;
}

bool AutopilotRoute::roomBehind(const tf::Transform& tank) const
{
    // Backing off blind, a tank jammed by a pool's edge backed into the water; with its back
    // to the water it only turns.
    const tf::Vec3 forward = tank.forward();
    const tf::Vec3 back(-forward.x, 0, -forward.z);
    if (glm::length(back) < 1e-3f) {
        return true;
    }
    const tf::Vec3 behind = tank.position() + glm::normalize(back) * kRoomBehind;
    for (const tf::NavBuildBox& water : learntFrom_.boxes) {
        if (water.name != kWater) {
            continue;
        }
        const tf::Vec3 local = glm::inverse(water.rotation) * (behind - water.center);
        if (std::abs(local.x) < water.size.x / 2 + tankRadius &&
            std::abs(local.z) < water.size.z / 2 + tankRadius) {
            return false;
        }
    }
    return true;
}

} // namespace tools
