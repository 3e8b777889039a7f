#include <iostream>

#include "app/AppOptions.h"
#include "app/AppScenes.h"
#include "app/HeadlessRuntime.h"
#include "app/RunReport.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"

namespace {

void configureEngine(const tf::AppOptions& o)
{
    if (o.seed) {
        tf::Random::setSeed(*o.seed);
    }
    tf::Application::setForceOffline(o.offline);
    if (o.headless) {
        tf::Application::setLaunchURLs(false);
    }
}

int run(const tf::AppOptions& o)
{
    tf::Engine engine;
    configureEngine(o);
    tf::registerAppScenes(engine, o);
    engine.loadScene(tf::firstSceneIndex(o));
    engine.step(0); // activates the first scene before the first timed frame
    tf::installStopSignals();

    int code = 0;
    if (!o.headless) {
        std::cerr << "treadfall: the windowed runtime is not built yet; running headless\n";
    }
    code = tf::runHeadless(engine, o);
    if (!o.reportPath.empty() && !tf::writeRunReport(o.reportPath, engine, o.reportObjects)) {
        code = code ? code : 1;
    }
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    tf::AppOptions options;
    if (const int code = tf::parseAppOptions(argc, argv, options); code >= 0) {
        return code;
    }
    return run(options);
}
