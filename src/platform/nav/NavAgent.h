#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/nav/NavCrowd.h"

namespace tf {

class NavWorld;

// An object that walks the navigation mesh: DetourCrowd moves it toward its destination and
// it writes its object's position (on the mesh surface, plus baseOffset) and heading (turning
// toward its velocity at angularSpeed). A thin handle into the NavWorld, which holds the state.
// While the component is disabled or its object inactive the agent is off the mesh and stands
// still; it rejoins where its object then is and carries on to the same destination. Moving
// the object by code puts the agent down at the new place.
class NavAgent final : public Component {
public:
    NavAgent();
    ~NavAgent() override;

    void onEnable() override;
    void onDisable() override;

    // Sets where to walk; a point off the mesh is replaced by the nearest point on it. False
    // when a mesh exists and has no point near it at all.
    bool setDestination(const Vec3& destination);
    // The snapped destination (or the one asked for until the agent is on a mesh).
    Vec3 destination() const;
    // Forgets the destination; the agent slows to a stop.
    void resetPath();

    // A stopped agent brakes and keeps its destination; clearing it walks on.
    bool isStopped() const;
    void setStopped(bool stopped);

    float speed() const { return params().speed; }
    void setSpeed(float speed);
    float acceleration() const { return params().acceleration; }
    void setAcceleration(float acceleration);
    float angularSpeed() const { return params().angularSpeed; }
    void setAngularSpeed(float degreesPerSecond);
    float stoppingDistance() const { return params().stoppingDistance; }
    void setStoppingDistance(float distance);
    float radius() const { return params().radius; }
    void setRadius(float radius);
    float baseOffset() const { return params().baseOffset; }
    void setBaseOffset(float offset);

    // Current velocity in units per second; zero while off the mesh.
    Vec3 velocity() const;
    float remainingDistance() const;
    bool hasPath() const;
    bool pathPending() const;
    // True while the agent is on a mesh (enabled, active, and a mesh is baked).
    bool isOnNavMesh() const;

private:
    const NavAgentParams& params() const;
    void update(void (*change)(NavAgentParams&, float), float value);

    NavWorld& world_;
    int id_;
};

} // namespace tf
