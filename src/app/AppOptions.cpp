#include "app/AppOptions.h"

#include <filesystem>
#include <iostream>
#include <sstream>

#include <CLI/CLI.hpp>
#include <unistd.h>

#include "game/data/LevelData.h"
#include "platform/core/Time.h"

namespace tf {

namespace {

// An output file must be creatable; checked up front so a long run does not fail at its end.
std::string checkWritableFile(const std::string& path)
{
    namespace fs = std::filesystem;
    const fs::path p(path);
    if (fs::is_directory(p)) {
        return path + " is a directory";
    }
    fs::path dir = p.parent_path();
    if (dir.empty()) {
        dir = ".";
    }
    if (!fs::is_directory(dir)) {
        return "directory " + dir.string() + " does not exist";
    }
    if (access(dir.c_str(), W_OK) != 0) {
        return "directory " + dir.string() + " is not writable";
    }
    if (fs::exists(p) && access(p.c_str(), W_OK) != 0) {
        return "the file is not writable";
    }
    return {};
}

void addOptions(CLI::App& app, AppOptions& o)
{
    app.add_flag("--headless", o.headless, "No window and silent audio");
    // Only playable levels: the battle would mend any other by resetting the player's tank.
    app.add_option("--level", o.level, "Open the battle at level N (stored as OpenedLevel)")
        ->check(CLI::Range(1, game::kLevelCount));
    app.add_option("--tank", o.tank, "Drive tank I of the garage")->check(CLI::Range(0, 99));
    app.add_option("--prefs", o.prefsPath, "The progress store (SQLite file)");
    app.add_flag("--offline", o.offline, "Behave as if no network is reachable");
    // The engine caps a frame at maximumDeltaTime; a longer one would quietly not be honoured.
    app.add_option("--fixed-dt", o.fixedDt, "Every frame lasts S seconds")
        ->check(CLI::Range(0.0001, double(Time::maximumDeltaTime)));
    app.add_flag("--fast", o.fast, "Run frames as fast as possible (no pacing, no vsync)");
    app.add_flag("--no-vsync", o.noVsync, "Do not wait for the display between frames");
    app.add_option("--quality", o.quality,
                   "Graphics for this run: 0 low, 1 medium, 2 high (the saved setting is kept)")
        ->check(CLI::Range(0, 2));
    app.add_option("--size", o.size, "Window (or screenshot) size in pixels, as WxH");
    app.add_option("--max-time", o.maxTime, "Exit after S seconds of game time")
        ->check(CLI::Range(0.0, 1.0e6));
    app.add_option("--script", o.scriptPath, "Timed input to play, one event per line")
        ->check(CLI::ExistingFile);
    app.add_flag("--autopilot", o.autopilot, "Let the autopilot drive");
    app.add_option("--menu-level", o.menuLevel,
                   "With --autopilot: go through the menus to level N (51: the arcade)")
        ->check(CLI::Range(1, 51))
        ->needs("--autopilot")
        ->excludes("--level");
    app.add_option("--report", o.reportPath, "Write the final state as JSON");
    app.add_option("--report-object", o.reportObjects, "Name an object for the report")
        ->needs("--report");
    app.add_option("--screenshot", o.screenshotPath, "Write a PNG of the last frame");
    app.add_option("--frames", o.frames, "Exit after N frames")->check(CLI::Range(1, 100000000));
    app.add_option("--analytics-log", o.analyticsLogPath, "Analytics events as JSON Lines");
    app.add_option("--seed", o.seed, "Seed of the random source");
    app.add_option("--demo", o.demo, "Open a demo scene instead of the game (scene, kits)")
        ->check(CLI::IsMember({"scene", "kits"}));
    app.add_option("--frame-stats", o.frameStatsPath,
                   "Write each frame's times and allocations to a file; percentiles at exit");
}

} // namespace

int parseAppOptions(int argc, char** argv, AppOptions& out)
{
    CLI::App app{"Treadfall: a tank battle game"};
    app.name("treadfall");
    AppOptions o;
    addOptions(app, o);
    try {
        app.parse(argc, argv);
        for (const std::string* path :
             {&o.reportPath, &o.screenshotPath, &o.analyticsLogPath, &o.frameStatsPath}) {
            if (path->empty()) {
                continue;
            }
            if (std::string why = checkWritableFile(*path); !why.empty()) {
                throw CLI::ValidationError("cannot write " + *path + ": " + why);
            }
        }
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "treadfall: " << e.what() << "\n\n" << app.help();
        return 2;
    }
    if (!o.size.empty()) {
        int w = 0;
        int h = 0;
        char x = 0;
        std::istringstream in(o.size);
        if (!(in >> w >> x >> h) || x != 'x' || w < 64 || h < 64 || w > 8192 || h > 8192 ||
            in.peek() != std::char_traits<char>::eof()) {
            std::cerr << "treadfall: --size: " << o.size << " is not WxH (64 to 8192 each way)\n\n"
                      << app.help();
            return 2;
        }
        o.width = w;
        o.height = h;
    }
    if (!o.screenshotPath.empty() && o.frames == 0) {
        o.frames = 1;
    }
    out = std::move(o);
    return -1;
}

} // namespace tf
