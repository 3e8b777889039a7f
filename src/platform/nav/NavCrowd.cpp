/*
 * Moves agents over a navigation mesh with DetourCrowd and copies the result to their transforms.
 * step() first settles who is in the crowd and hands over pending targets, then updates the crowd,
 * and lastly lets writeBack() move each transform and checkArrival() measure what is left and halt
 * agents at their goal. An agent's id is its place in agents_ and stays the same, while crowdIndex
 * is a slot in the present dtCrowd, -1 when outside it, and changes when rebuild() makes a new
 * crowd. Destinations are kept in the Agent, so they outlast leaving and rebuilding.
 */
#include "platform/nav/NavCrowd.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>

#include "platform/core/Transform.h"

namespace tf {

namespace {

constexpr int kInitialCapacity = 32;
// Detour eases into the goal and never quite reaches it; this near counts as there.
constexpr float kArriveDistance = 0.05f;
// A destination moved less than this keeps the current path instead of replanning.
constexpr float kSameDestination = 0.01f;
// Slower than this the agent keeps its heading rather than turning with jitter.
constexpr float kMinTurnSpeed = 0.05f;
// Within this of the goal (or twice the radius) agents stop avoiding, see setAvoidance().
constexpr float kNoAvoidanceNearGoal = 1.0f;
// An agent that has arrived and is then pushed this much further from its goal walks back.
constexpr float kPushedAway = 1.0f;
constexpr Vec3 kUp(0, 1, 0);
constexpr float kZero[3] = {0, 0, 0};

// Negative settings become 0. The two ranges grow with the radius but count it as at least 0.1, so
// an agent of radius 0 still notices others within 1.2 units; the default radius 0.5 gives 6 and
// 15.
dtCrowdAgentParams detourParams(const NavAgentParams& p)
{
    dtCrowdAgentParams out{};
    out.radius = std::max(p.radius, 0.0f);
    out.height = std::max(p.height, 0.01f);
    out.maxAcceleration = std::max(p.acceleration, 0.0f);
    out.maxSpeed = std::max(p.speed, 0.0f);
    out.collisionQueryRange = std::max(out.radius, 0.1f) * 12.0f;
    out.pathOptimizationRange = std::max(out.radius, 0.1f) * 30.0f;
    out.separationWeight = 2.0f;
    out.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                      DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    return out;
}

// Heading in degrees with +z as 0 and +x as 90, to match the +z forward axis used in writeBack().
float yawOf(const Vec3& v)
{
    return glm::degrees(std::atan2(v.x, v.z));
}

// The shorter way round, from -180 to 180: going from 170 to -170 starts as -340 and comes out as
// a turn of 20.
float signedDelta(float fromDegrees, float toDegrees)
{
    float d = std::fmod(toDegrees - fromDegrees, 360.0f);
    if (d > 180.0f) {
        d -= 360.0f;
    } else if (d < -180.0f) {
        d += 360.0f;
    }
    return d;
}

Vec3 toVec(const float* v)
{
    return Vec3(v[0], v[1], v[2]);
}

} // namespace

NavCrowd::NavCrowd() = default;

NavCrowd::~NavCrowd()
{
    dtFreeCrowd(crowd_);
}

void NavCrowd::setMesh(const NavMesh* mesh)
{
    mesh_ = mesh;
    // Keeps the size an earlier crowd had grown to, so a change of mesh does not have to grow it
    // again.
    rebuild(std::max(capacity_, kInitialCapacity));
    for (Agent& a : agents_) {
        // The snapped target names a polygon of the former mesh, so it is dropped and looked up
        // again from the requested point when the agent joins.
        a.target.reset();
        a.targetDirty = a.hasDestination;
        a.arrived = false;
        a.velocity = Vec3(0);
    }
}

void NavCrowd::rebuild(int capacity)
{
    // Slots go with the crowd they belong to. With -1 here, no later call can use an old index on
    // the new crowd, and step() sees that the agent has to join.
    for (Agent& a : agents_) {
        a.crowdIndex = -1;
    }
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    capacity_ = capacity;
    // A null crowd_ is the state for having no mesh; the code that uses the crowd tests for it or
    // for a crowdIndex of 0 or more.
    if (!mesh_) {
        return;
    }
    crowd_ = dtAllocCrowd();
    if (!crowd_->init(capacity_, std::max(mesh_->settings().agentRadius, 0.1f),
                      &mesh_->detourMesh())) {
        dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        return;
    }
    // Agents use set 0, since detourParams() leaves obstacleAvoidanceType at zero.
    dtObstacleAvoidanceParams avoidance = *crowd_->getObstacleAvoidanceParams(0);
    // Medium quality: good steering past each other at a small per-agent cost.
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    crowd_->setObstacleAvoidanceParams(0, &avoidance);
}

int NavCrowd::createAgent()
{
    // Freed ids are reused, last freed first, with a fresh Agent so nothing carries over. The
    // push_back below can move the whole array, so no Agent reference may be held across this
    // call.
    if (!free_.empty()) {
        const int id = free_.back();
        free_.pop_back();
        agents_[index(id)] = Agent{};
        agents_[index(id)].used = true;
        return id;
    }
    agents_.push_back(Agent{});
    agents_.back().used = true;
    return static_cast<int>(agents_.size() - 1);
}

void NavCrowd::destroyAgent(int id)
{
    Agent& a = agents_[index(id)];
    // Leaving has to come before the reset, which wipes crowdIndex and would leave the slot taken
    // in the crowd.
    leave(a);
    a = Agent{};
    free_.push_back(id);
}

void NavCrowd::activate(int id, Transform& transform)
{
    Agent& a = agents_[index(id)];
    // Only the pointer is kept, so the transform must live until deactivate() or destroyAgent().
    // If no mesh point is found now, step() tries again.
    a.transform = &transform;
    join(a);
}

void NavCrowd::deactivate(int id)
{
    Agent& a = agents_[index(id)];
    leave(a);
    a.transform = nullptr;
}

bool NavCrowd::join(Agent& a)
{
    if (!crowd_ || !a.transform || a.crowdIndex >= 0) {
        return a.crowdIndex >= 0;
    }
    // The pivot sits baseOffset above the surface, so that is taken off for the search and added
    // back when the transform is placed: a pivot at y 3 with offset 1 searches from y 2.
    const auto start = mesh_->nearestPoint(a.transform->position() - kUp * a.params.baseOffset);
    if (!start) {
        return false;
    }
    const dtCrowdAgentParams params = detourParams(a.params);
    int idx = crowd_->addAgent(&start->position.x, &params);
    if (idx < 0) {
        // Full: grow, and put every other agent back at once so none skips a step.
        rebuild(capacity_ * 2);
        for (Agent& other : agents_) {
            if (&other != &a && other.used) {
                join(other);
            }
        }
        idx = crowd_ ? crowd_->addAgent(&start->position.x, &params) : -1;
        if (idx < 0) {
            return false;
        }
    }
    a.crowdIndex = idx;
    a.avoiding = true;
    dtCrowdAgent* ag = crowd_->getEditableAgent(idx);
    // rebuild() leaves velocity alone, so an agent put back after the crowd grew keeps its
    // momentum, while leave() zeroes it and one moved by code starts from rest.
    ag->vel[0] = a.velocity.x;
    ag->vel[1] = a.velocity.y;
    ag->vel[2] = a.velocity.z;
    a.transform->setPosition(start->position + kUp * a.params.baseOffset);
    // Read after the class's own write, so step() does not take that write for a move by other
    // code.
    a.writtenVersion = a.transform->worldVersion();
    a.targetDirty = a.hasDestination;
    if (a.targetDirty) {
        applyTarget(a);
    }
    return true;
}

// The destination is left in place, so a later join() sets out for it again.
void NavCrowd::leave(Agent& a)
{
    if (crowd_ && a.crowdIndex >= 0) {
        crowd_->removeAgent(a.crowdIndex);
    }
    a.crowdIndex = -1;
    a.velocity = Vec3(0);
}

void NavCrowd::setParams(int id, const NavAgentParams& params)
{
    Agent& a = agents_[index(id)];
    a.params = params;
    // Outside the crowd it is enough to store them, as join() reads them on entry.
    if (crowd_ && a.crowdIndex >= 0) {
        pushParams(a);
    }
}

bool NavCrowd::setDestination(int id, const Vec3& destination)
{
    Agent& a = agents_[index(id)];
    // Compared with the stored request, not the snapped point, so repeating a destination off the
    // mesh does not restart the path. The stored point is not updated here, so small moves add up:
    // at 0.004 a call, the third, at 0.012, replans.
    if (a.hasDestination && !a.targetDirty && a.target &&
        glm::distance(destination, a.requested) < kSameDestination) {
        return true;
    }
    a.hasDestination = true;
    a.requested = destination;
    a.targetDirty = true;
    if (a.crowdIndex >= 0) {
        applyTarget(a);
        return a.target.has_value();
    }
    // Outside the crowd this only answers whether a point exists; join() does the real lookup.
    return !mesh_ || mesh_->nearestPoint(destination).has_value();
}

void NavCrowd::resetPath(int id)
{
    Agent& a = agents_[index(id)];
    a.hasDestination = false;
    a.target.reset();
    a.targetDirty = false;
    a.arrived = false;
    if (crowd_ && a.crowdIndex >= 0) {
        crowd_->resetMoveTarget(a.crowdIndex);
    }
}

Vec3 NavCrowd::destination(int id) const
{
    const Agent& a = agents_[index(id)];
    return a.target ? a.target->position : a.requested;
}

void NavCrowd::setStopped(int id, bool stopped)
{
    Agent& a = agents_[index(id)];
    if (a.stopped == stopped) {
        return;
    }
    a.stopped = stopped;
    if (a.crowdIndex < 0) {
        return;
    }
    if (stopped) {
        // The zero velocity request replaces the path request in the crowd, while target stays
        // known here. Resuming therefore has to ask for the path again, except for an agent that
        // has arrived and should stay put.
        crowd_->requestMoveVelocity(a.crowdIndex, kZero);
    } else if (a.hasDestination && !a.arrived) {
        a.targetDirty = true;
        applyTarget(a);
    }
}

void NavCrowd::applyTarget(Agent& a)
{
    // Cleared even when the lookup below finds nothing, so a hopeless destination is not searched
    // for in every step; its remaining distance then reads as infinity. The agent must already be
    // in the crowd.
    a.targetDirty = false;
    a.arrived = false;
    a.target = a.hasDestination ? mesh_->nearestPoint(a.requested) : std::nullopt;
    if (!a.target) {
        crowd_->resetMoveTarget(a.crowdIndex);
    } else if (a.stopped) {
        crowd_->requestMoveVelocity(a.crowdIndex, kZero);
    } else {
        crowd_->requestMoveTarget(a.crowdIndex, a.target->polygon, &a.target->position.x);
    }
}

void NavCrowd::step(float dt)
{
    if (!crowd_) {
        return;
    }
    for (Agent& a : agents_) {
        if (!a.used || !a.transform) {
            continue;
        }
        // writtenVersion was taken right after this class's last write, so a difference means
        // other code has changed the transform since.
        if (a.crowdIndex >= 0 && a.transform->worldVersion() != a.writtenVersion) {
            // Moved by code: pick the agent up and put it down where the object now is.
            leave(a);
        }
        // Tested afresh rather than as an else, so an agent that has just left joins again in the
        // same step. One with no mesh point near it is tried again each step.
        if (a.crowdIndex < 0) {
            join(a);
        } else if (a.targetDirty) {
            applyTarget(a);
        }
    }
    // The joins above also happen at dt 0, so an agent placed while paused still snaps to the
    // mesh. crowd_ is tested again because a join can rebuild it, and a failed init leaves none.
    if (dt <= 0 || !crowd_) {
        return;
    }
    crowd_->update(dt, nullptr);
    for (Agent& a : agents_) {
        if (a.used && a.crowdIndex >= 0) {
            // Comes before checkArrival(), which works out the braking distance from the velocity
            // stored here.
            writeBack(a, dt);
            checkArrival(a);
        }
    }
}

void NavCrowd::writeBack(Agent& a, float dt)
{
    const dtCrowdAgent* ag = crowd_->getAgent(a.crowdIndex);
    a.velocity = toVec(ag->vel);
    Quat rotation = a.transform->rotation();
    const Vec3 flat(a.velocity.x, 0, a.velocity.z);
    const Vec3 forward = rotation * Vec3(0, 0, 1);
    // A forward axis pointing straight up or down has no heading to turn from.
    if (glm::length(flat) > kMinTurnSpeed && (forward.x != 0 || forward.z != 0)) {
        const float limit = std::max(a.params.angularSpeed, 0.0f) * dt;
        // The turn is capped by the time passed: 120 degrees per second over 0.05 s allows 6
        // degrees. It is applied about the world's up axis, so any tilt of the object is kept.
        const float turn = std::clamp(signedDelta(yawOf(forward), yawOf(flat)), -limit, limit);
        rotation = glm::normalize(glm::angleAxis(glm::radians(turn), kUp) * rotation);
    }
    a.transform->setPositionAndRotation(toVec(ag->npos) + kUp * a.params.baseOffset, rotation);
    a.writtenVersion = a.transform->worldVersion();
}

Vec3 NavCrowd::wayAhead(const Agent& a) const
{
    const dtCrowdAgent* ag = crowd_->getAgent(a.crowdIndex);
    const Vec3 from = toVec(ag->npos);
    // Heads for the next corner, or straight for the target while the crowd has no corners; the
    // caller makes sure that target is set.
    const Vec3 to = ag->ncorners > 0 ? toVec(ag->cornerVerts) : a.target->position;
    const float length = glm::length(to - from);
    return length > 1e-4f ? (to - from) / length : Vec3(0);
}

float NavCrowd::measureRemaining(const Agent& a) const
{
    const dtCrowdAgent* ag = crowd_->getAgent(a.crowdIndex);
    Vec3 from = toVec(ag->npos);
    float total = 0;
    for (int i = 0; i < ag->ncorners; ++i) {
        const Vec3 corner = toVec(&ag->cornerVerts[3 * i]);
        total += glm::distance(from, corner);
        from = corner;
    }
    // The crowd keeps only the next few corners. Unless the last one ends the path, the rest is
    // counted as a straight line, so the result can be shorter than the walk. With corners 3 and 4
    // units apart and the goal 10 beyond, it is 17.
    const bool reachesEnd = ag->ncorners > 0 &&
                            (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
    if (!reachesEnd) {
        total += glm::distance(from, a.target->position);
    }
    return total;
}

void NavCrowd::checkArrival(Agent& a)
{
    const dtCrowdAgent* ag = crowd_->getAgent(a.crowdIndex);
    if (!a.target || a.targetDirty) {
        a.remaining = a.hasDestination ? std::numeric_limits<float>::infinity() : 0.0f;
        return;
    }
    // No path is being followed in these states, so the straight distance is used.
    if (a.arrived || a.stopped) {
        a.remaining = glm::distance(toVec(ag->npos), a.target->position);
        a.arrivedWithin = std::min(a.arrivedWithin, a.remaining);
        // Measured from the nearest it came, not from the goal: an agent that settled 0.3 away
        // goes back once it is more than 1.3 away.
        if (a.arrived && !a.stopped && a.remaining > a.arrivedWithin + kPushedAway) {
            // Arrived agents still give way to others bumping into them; one shoved off its
            // place would otherwise stand there for good, short of its goal.
            applyTarget(a);
            a.remaining = std::numeric_limits<float>::infinity();
        }
        return;
    }
    // The path is still being worked out or could not be had, so there are no corners to measure.
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) {
        a.remaining = std::numeric_limits<float>::infinity();
        return;
    }
    a.remaining = measureRemaining(a);
    // With radius 0.5 avoidance ends 1 unit from the goal, with radius 0.8 at 1.6. It comes back
    // on if the distance grows again.
    setAvoidance(a, a.remaining > std::max(2 * a.params.radius, kNoAvoidanceNearGoal));
    float stopAt = kArriveDistance;
    if (a.params.stoppingDistance > 0) {
        // Start braking so the agent comes to rest at the stopping distance, not past it. Only
        // the speed along its way counts: one sent back the way it came, still moving off,
        // would brake away from its goal and come to rest further off than it was asked to.
        const float speed = std::max(0.0f, glm::dot(a.velocity, wayAhead(a)));
        // Distance needed to stop from this speed, v * v / 2a: at 3.5 with acceleration 8 it is
        // 0.77, so a stopping distance of 2 starts the braking 2.77 from the goal. Zero
        // acceleration skips the division.
        const float braking = a.params.acceleration > 0
                                  ? speed * speed / (2 * a.params.acceleration)
                                  : 0.0f;
        stopAt = std::max(stopAt, a.params.stoppingDistance + braking);
    }
    if (a.remaining <= stopAt) {
        a.arrived = true;
        // The nearest it comes while braking; a partial path's end may lie further off than
        // the path measured.
        a.arrivedWithin = std::max(a.remaining, glm::distance(toVec(ag->npos), a.target->position));
        crowd_->requestMoveVelocity(a.crowdIndex, kZero);
    }
}

void NavCrowd::setAvoidance(Agent& a, bool avoid)
{
    // Avoidance keeps agents off the mesh's edges too, so a goal on an edge would never be
    // reached; the last stretch is walked without it.
    if (a.avoiding == avoid) {
        return;
    }
    a.avoiding = avoid;
    pushParams(a);
}

void NavCrowd::pushParams(Agent& a)
{
    // Built afresh from the agent's own settings, so switching avoidance off never alters them,
    // and a setParams() call on the last stretch does not switch it back on.
    dtCrowdAgentParams p = detourParams(a.params);
    if (!a.avoiding) {
        p.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
    }
    crowd_->updateAgentParameters(a.crowdIndex, &p);
}

Vec3 NavCrowd::velocity(int id) const
{
    const Agent& a = agents_[index(id)];
    return a.crowdIndex >= 0 ? a.velocity : Vec3(0);
}

float NavCrowd::remainingDistance(int id) const
{
    const Agent& a = agents_[index(id)];
    if (!a.hasDestination) {
        return 0;
    }
    return a.crowdIndex >= 0 ? a.remaining : std::numeric_limits<float>::infinity();
}

bool NavCrowd::hasPath(int id) const
{
    const Agent& a = agents_[index(id)];
    if (a.crowdIndex < 0 || !a.target) {
        return false;
    }
    const unsigned char state = crowd_->getAgent(a.crowdIndex)->targetState;
    // Arriving and stopping both swap the path for a zero velocity request, so that state still
    // counts as having a path when one of them caused it.
    return state == DT_CROWDAGENT_TARGET_VALID ||
           (state == DT_CROWDAGENT_TARGET_VELOCITY && (a.arrived || a.stopped));
}

bool NavCrowd::pathPending(int id) const
{
    const Agent& a = agents_[index(id)];
    if (a.crowdIndex < 0) {
        // An agent outside the crowd has its path requested when it joins, so a destination alone
        // counts as pending.
        return a.hasDestination;
    }
    if (a.targetDirty) {
        return true;
    }
    const unsigned char state = crowd_->getAgent(a.crowdIndex)->targetState;
    return state == DT_CROWDAGENT_TARGET_REQUESTING ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

int NavCrowd::agentsOnMesh() const
{
    // An active agent that found no mesh point to stand on is not counted.
    return static_cast<int>(std::count_if(agents_.begin(), agents_.end(),
                                          [](const Agent& a) { return a.crowdIndex >= 0; }));
}

} // namespace tf
