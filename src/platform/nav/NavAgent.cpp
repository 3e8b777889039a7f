/*
 * Forwards each call to the crowd of the NavWorld, passing the id this component got when it was
 * constructed. The agent exists in the crowd from constructor to destructor, while enabling and
 * disabling only activate and deactivate it, so its settings can be changed in either state. No
 * path or speed is cached here; getters ask the crowd each time.
 */
#include "platform/nav/NavAgent.h"

#include "platform/core/Engine.h"
#include "platform/nav/NavWorld.h"

namespace tf {

// id_ is created through world_, so world_ must stay declared before it in the class. An engine
// has to be current by then.
NavAgent::NavAgent()
    : world_(Engine::current().system<NavWorld>()), id_(world_.crowd().createAgent())
{
}

NavAgent::~NavAgent()
{
    world_.crowd().destroyAgent(id_);
}

// The crowd is handed the transform itself, which ties the agent to this object until onDisable().
void NavAgent::onEnable()
{
    world_.crowd().activate(id_, transform());
}

void NavAgent::onDisable()
{
    world_.crowd().deactivate(id_);
}

bool NavAgent::setDestination(const Vec3& destination)
{
    return world_.crowd().setDestination(id_, destination);
}

Vec3 NavAgent::destination() const
{
    return world_.crowd().destination(id_);
}

void NavAgent::resetPath()
{
    world_.crowd().resetPath(id_);
}

bool NavAgent::isStopped() const
{
    return world_.crowd().stopped(id_);
}

void NavAgent::setStopped(bool stopped)
{
    world_.crowd().setStopped(id_, stopped);
}

const NavAgentParams& NavAgent::params() const
{
    return world_.crowd().params(id_);
}

// Changes one value on a copy of the parameters and hands the whole set back through setParams(),
// so the other values stay as they were. change is a plain function pointer, so the lambdas passed
// in can't capture; the new value travels as the second argument.
void NavAgent::update(void (*change)(NavAgentParams&, float), float value)
{
    NavAgentParams p = params();
    change(p, value);
    world_.crowd().setParams(id_, p);
}

void NavAgent::setSpeed(float speed)
{
    update([](NavAgentParams& p, float v) { p.speed = v; }, speed);
}

void NavAgent::setAcceleration(float acceleration)
{
    update([](NavAgentParams& p, float v) { p.acceleration = v; }, acceleration);
}

void NavAgent::setAngularSpeed(float degreesPerSecond)
{
    update([](NavAgentParams& p, float v) { p.angularSpeed = v; }, degreesPerSecond);
}

void NavAgent::setStoppingDistance(float distance)
{
    update([](NavAgentParams& p, float v) { p.stoppingDistance = v; }, distance);
}

void NavAgent::setRadius(float radius)
{
    update([](NavAgentParams& p, float v) { p.radius = v; }, radius);
}

void NavAgent::setBaseOffset(float offset)
{
    update([](NavAgentParams& p, float v) { p.baseOffset = v; }, offset);
}

Vec3 NavAgent::velocity() const
{
    return world_.crowd().velocity(id_);
}

float NavAgent::remainingDistance() const
{
    return world_.crowd().remainingDistance(id_);
}

bool NavAgent::hasPath() const
{
    return world_.crowd().hasPath(id_);
}

bool NavAgent::pathPending() const
{
    return world_.crowd().pathPending(id_);
}

bool NavAgent::isOnNavMesh() const
{
    return world_.crowd().onMesh(id_);
}

} // namespace tf
