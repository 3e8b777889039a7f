#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/nav/NavMesh.h"

class dtCrowd;

namespace tf {

class Transform;

// How one agent moves. Speeds in units per second, angular speed in degrees per second.
struct NavAgentParams {
    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    float baseOffset = 0.0f; // the object's pivot sits this far above the walked surface
};

// DetourCrowd over one NavMesh: every agent's movement state, keyed by small integer ids.
// Agents joined to it move along the mesh in step() and drive their transforms; without a mesh
// nothing moves. Main thread only.
class NavCrowd {
public:
    NavCrowd();
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // Replaces the mesh agents walk (nullptr: none, every agent stands still); agents join the
    // new mesh at their transforms on the next step, keeping their destinations.
    void setMesh(const NavMesh* mesh);

    int createAgent();
    void destroyAgent(int id);
    // An active agent walks from its transform's position; an inactive one leaves the crowd.
    void activate(int id, Transform& transform);
    void deactivate(int id);

    void setParams(int id, const NavAgentParams& params);
    const NavAgentParams& params(int id) const { return agents_[index(id)].params; }
    // Snaps to the nearest mesh point; false when there is a mesh and no point of it was found.
    bool setDestination(int id, const Vec3& destination);
    void resetPath(int id);
    // The snapped destination when known, else the one asked for.
    Vec3 destination(int id) const;
    void setStopped(int id, bool stopped);
    bool stopped(int id) const { return agents_[index(id)].stopped; }

    bool onMesh(int id) const { return agents_[index(id)].crowdIndex >= 0; }
    Vec3 velocity(int id) const;
    // Along the path's next corners then straight on to the destination; infinity while it
    // is not known, 0 without a destination.
    float remainingDistance(int id) const;
    bool hasPath(int id) const;
    bool pathPending(int id) const;

    // One crowd update of dt game seconds; dt 0 (paused) moves nothing.
    void step(float dt);
    int agentsOnMesh() const;

private:
    struct Agent {
        bool used = false;
        NavAgentParams params;
        Transform* transform = nullptr;
        int crowdIndex = -1;
        bool hasDestination = false;
        Vec3 requested{0};
        std::optional<NavPoint> target;
        bool targetDirty = false;
        bool stopped = false;
        bool arrived = false;
        float arrivedWithin = 0; // the nearest to the goal it has come since it arrived
        bool avoiding = true;
        std::uint64_t writtenVersion = 0;
        Vec3 velocity{0};
        float remaining = 0;
    };

    std::size_t index(int id) const { return static_cast<std::size_t>(id); }
    void rebuild(int capacity);
    bool join(Agent& a);
    void leave(Agent& a);
    void applyTarget(Agent& a);
    void writeBack(Agent& a, float dt);
    void checkArrival(Agent& a);
    void setAvoidance(Agent& a, bool avoid);
    void pushParams(Agent& a);
    float measureRemaining(const Agent& a) const;
    // The direction the agent's path leaves in (zero when it is there).
    Vec3 wayAhead(const Agent& a) const;

    const NavMesh* mesh_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    int capacity_ = 0;
    std::vector<Agent> agents_;
    std::vector<int> free_;
};

} // namespace tf
