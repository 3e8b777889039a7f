/*
 * Plays a loaded tape on the engine. runReplay applies the inputs due before each step, and the
 * ReplayDriver component applies the rest during the step's updates.
 */
#include "tools/ReplayDriver.h"

#include "app/AppOptions.h"
#include "app/HeadlessRuntime.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "tools/Replay.h"

namespace tools {

void ReplayDriver::install(tf::Engine& engine)
{
    tf::GameObject& obj = engine.activeScene().createObject("ReplayDriver");
    obj.addComponent<ReplayDriver>();
    // Keeps the object through scene loads, so updates go on being fed.
    engine.dontDestroyOnLoad(obj);
}

void ReplayDriver::update()
{
    Replay::apply(ReplayPhase::InUpdate);
}

int runReplay(tf::Engine& engine, const tf::AppOptions& options)
{
    tf::HeadlessPacer pacer(options.fixedDt, !options.fast);
    while (!tf::runShouldStop(options)) {
        Replay::apply(ReplayPhase::BeforeFrame);
        engine.step(options.fixedDt);
        pacer.afterFrame();
    }
    return 0;
}

} // namespace tools
