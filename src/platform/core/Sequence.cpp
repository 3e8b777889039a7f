/*
 * Builds the waits that sequences co_await. Timed waits fix their end time when they are made;
 * suspending stamps the frame and moves the wait into the promise, where the Scheduler tests it.
 */
#include "platform/core/Sequence.h"

#include "platform/core/Time.h"

namespace tf {

void WaitAwaiter::await_suspend(Sequence::Handle h)
{
    wait.frame = Time::frameCount();
    h.promise().wait = std::move(wait);
}

WaitAwaiter seconds(double t)
{
    return {Wait{Wait::Kind::GameTime, Time::timeAsDouble() + t, 0, {}}};
}

WaitAwaiter realSeconds(double t)
{
    return {Wait{Wait::Kind::RealTime, Time::realtimeAsDouble() + t, 0, {}}};
}

WaitAwaiter nextFrame()
{
    return {Wait{Wait::Kind::NextFrame, 0, 0, {}}};
}

WaitAwaiter until(std::function<bool()> predicate)
{
    return {Wait{Wait::Kind::Until, 0, 0, std::move(predicate)}};
}

} // namespace tf
