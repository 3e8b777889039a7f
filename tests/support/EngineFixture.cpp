/*
 * Gives each test its own engine over freshly reset global state, and moves game time only by
 * explicit steps.
 */
#include "support/EngineFixture.h"

#include "platform/core/EngineLog.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Time.h"

namespace tf::test {

EngineFixture::EngineFixture()
{
    StaticReset::resetAll();
    EngineLog::clear();
    EngineLog::setEcho(false);
    engine = std::make_unique<Engine>();
}

EngineFixture::~EngineFixture()
{
    // Destroyed before the lines below, so teardown still runs with echo off.
    engine.reset();
    Time::setTimeScale(1);
    EngineLog::setEcho(true);
}

GameObject* findAnyObject(const std::string& name)
{
    GameObject* found = nullptr;
    Engine::current().forEachRoot([&](const GameObject& root) {
        root.forEachInTree(true, [&](const GameObject& o) {
            // The walk visits every object regardless, so !found keeps the first match.
            if (!found && o.name() == name) {
                found = const_cast<GameObject*>(&o);
            }
        });
    });
    return found;
}

void EngineFixture::frames(int n, float dt)
{
    for (int i = 0; i < n; ++i) {
        engine->step(dt);
    }
}

void EngineFixture::run(float seconds, float dt)
{
    // The microsecond of slack absorbs rounding, so 0.04 s at dt 0.02 doesn't take a third step.
    const double until = Time::timeAsDouble() + seconds - 1e-6;
    while (Time::timeAsDouble() < until) {
        engine->step(dt);
    }
}

} // namespace tf::test
