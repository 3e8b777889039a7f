#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <vector>

#include "app/AppOptions.h"
#include "app/AppScenes.h"
#include "app/FrameStats.h"
#include "app/HeadlessRuntime.h"
#include "app/ShippedNavMeshes.h"
#include "game/data/GameData.h"
#include "game/frontend/SaveFailureNotice.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/MenuScene.h"
#include "game/services/ScreenshotShare.h"
#if TF_HAVE_RENDER
#include "app/WindowedRuntime.h"
#endif
#include "game/data/GameData.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/input/Gamepad.h"
#include "platform/services/AdNetworks.h"
#include "platform/services/AdSettings.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/HouseAdNetwork.h"
#include "platform/store/Prefs.h"
#include "tools/BattleReport.h"
#include "tools/LevelCheck.h"
#include "tools/Replay.h"
#include "tools/ReplayDriver.h"
#include "tools/ScriptRunner.h"
#include "tools/SoakWatch.h"
#include "tools/autopilot/Autopilot.h"
#include "tools/autopilot/MenuPilot.h"

namespace {

void configureEngine(const tf::AppOptions& o)
{
    if (o.seed) {
        tf::Random::setSeed(*o.seed);
    }
    tf::Application::setForceOffline(o.offline);
    if (o.headless) {
        tf::Application::setLaunchURLs(false);
        tf::Gamepad::setPolling(false);
    }
}

// The house ad network behind both ad interfaces, with the account settings of the file. A
// missing or broken file is named in one line and the run has no ads: nothing ever loads.
void installAds(const tf::AppOptions& o)
{
    namespace fs = std::filesystem;
    const fs::path file = o.adSettingsPath.empty() ? game::defaultAssetsDir() / "ads.json"
                                                   : fs::path(o.adSettingsPath);
    std::string error;
    const std::optional<tf::AdSettings> settings = tf::AdSettings::load(file, error);
    if (!settings) {
        std::cerr << "treadfall: ad settings: " << error << "; no ads in this run\n";
        return;
    }
    tf::AdSettings::setCurrent(*settings);
    // The autopilot plays as a player without an ad network does (the coin panels, no videos),
    // so its runs pay and cost what they were tuned against; --ad-answer gives it the ads.
    if (o.autopilot && o.adAnswer.empty()) {
        return;
    }
    // Nobody is at the screen of a headless run to press Skip or Close.
    const std::string answer = !o.adAnswer.empty() ? o.adAnswer : o.headless ? "finish" : "player";
    auto house = std::make_shared<tf::HouseAdNetwork>(*tf::parseAdAnswer(answer));
    tf::AdNetworks::install(house, house);
}

// Opens the player's store and applies the options that choose what to play.
void openStore(const tf::AppOptions& o)
{
    namespace fs = std::filesystem;
    fs::path analytics = o.analyticsLogPath;
    if (o.prefsPath == ":memory:") {
        tf::Prefs::installInMemory();
    } else {
        const fs::path file = o.prefsPath.empty() ? tf::Prefs::defaultPath()
                                                  : fs::path(o.prefsPath);
        const tf::PrefsStore& store = tf::Prefs::useFile(file);
        // Beside the store only when the store is that file: "--prefs /dev/full" must leave
        // nothing next to the device.
        if (analytics.empty() && !store.inMemoryOnly()) {
            analytics = file.parent_path() / "analytics.jsonl";
        }
    }
    tf::AnalyticsService::openLog(analytics.string());
    if (o.level) {
        tf::Prefs::setInt("OpenedLevel", *o.level);
    }
    if (o.tank) {
        tf::Prefs::setInt("Tank", *o.tank);
    }
}

#if TF_HAVE_RENDER
bool hasDisplay()
{
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}
#endif

int run(tf::AppOptions o)
{
#if TF_HAVE_RENDER
    // A window needs a display; say so before anything is opened or written.
    if (!o.headless && o.replayPath.empty() && !hasDisplay()) {
        std::cerr << "treadfall: no display found (DISPLAY and WAYLAND_DISPLAY are unset); run "
                     "with --headless, or under xvfb-run for a window\n";
        return 2;
    }
#endif
    // A bad script stops the run before anything is opened or written.
    std::vector<tools::ScriptEvent> script;
    if (!o.scriptPath.empty() &&
        !tools::loadBattleScript(o.scriptPath, tools::scriptLimitsFor(o), script)) {
        return 2;
    }
    tf::FrameStats stats;
    if (std::string why; !o.frameStatsPath.empty() && !stats.open(o.frameStatsPath, why)) {
        std::cerr << "treadfall: " << why << "\n";
        return 2;
    }
    // A replay brings its own store, in memory: the player's file is not touched.
    if (!o.replayPath.empty()) {
        if (!tools::Replay::startPlayback(o.replayPath, o)) {
            return 2;
        }
        tf::AnalyticsService::openLog("");
    } else {
        openStore(o);
    }
    if (!o.recordPath.empty() && !tools::Replay::startRecording(o)) {
        return 2;
    }
    tf::Engine engine;
    configureEngine(o);
    installAds(o);
    tf::registerAppScenes(engine, o);
    game::SaveFailureNotice::install();
    game::ScreenshotShare::install();
    engine.loadScene(tf::firstSceneIndex(o));
    tf::beginFrame();
    engine.step(0); // activates the first scene before the first timed frame
    tf::endFrame();
    tf::installStopSignals();
    if (o.autopilot) {
        tools::installAutopilot(engine);
    } else if (tools::Replay::playingBack() && tools::Replay::recordedWithDriver()) {
        tools::ReplayDriver::install(engine);
    }
    if (o.soak) {
        tools::SoakWatch::install(engine);
    }
    if (o.menuLevel) {
        tools::installMenuPilot(engine, *o.menuLevel);
    }

    int code = 0;
    if (tools::Replay::playingBack()) {
        tools::runReplay(engine, o);
        return tools::Replay::finishPlayback();
    }
#if TF_HAVE_RENDER
    // A script plays in the window too, and in the offscreen run that draws a screenshot.
    tools::ScriptPlayer player(o, script);
    tf::FrameHooks hooks;
    if (!o.scriptPath.empty()) {
        hooks.beforeStep = [&player](double dt) { player.beforeStep(dt); };
        hooks.finished = [&player] { return player.finished(); };
    }
    if (!o.headless) {
        code = tf::runWindowed(engine, o, hooks);
        code = code ? code : player.exitCode();
    } else if (!o.screenshotPath.empty()) {
        code = tf::runOffscreen(engine, o, hooks);
        code = code ? code : player.exitCode();
    } else if (!o.scriptPath.empty()) {
        code = tools::runBattleScript(engine, o, script);
    } else {
        code = tf::runHeadless(engine, o);
    }
#else
    if (!o.scriptPath.empty()) {
        code = tools::runBattleScript(engine, o, script);
    } else {
        if (!o.headless || !o.screenshotPath.empty()) {
            std::cerr << "treadfall: built without the renderer; running headless, no screenshot\n";
        }
        code = tf::runHeadless(engine, o);
    }
#endif
    if (!o.frameStatsPath.empty()) {
        stats.printSummary(stdout);
    }
    if (!tools::Replay::finishRecording()) {
        std::cerr << "treadfall: the replay " << o.recordPath << " could not be written whole\n";
        code = code ? code : 1;
    }
    if (!o.reportPath.empty() && !tools::writeBattleReport(o.reportPath, engine, o.reportObjects)) {
        code = code ? code : 1;
    }
    // Bad data was reported when it was loaded; the run counts as failed.
    if (!game::battleDataError().empty() || !game::menuDataError().empty()) {
        code = 2;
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
    if (options.checkLevels) {
        const int levels = tools::runLevelCheck(game::defaultAssetsDir(), std::cout);
        const int meshes = tf::runShippedNavMeshes(tf::NavMeshLibrary::Mode::Verify, std::cout);
        return std::max(levels, meshes);
    }
    if (options.bakeNav) {
        return tf::runShippedNavMeshes(tf::NavMeshLibrary::Mode::Write, std::cout);
    }
    return run(options);
}
