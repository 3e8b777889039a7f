#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tf {

// The program's command line, checked before anything runs or is written.
struct AppOptions {
    bool headless = false;
    std::optional<int> level;
    std::optional<int> tank;
    std::string prefsPath;
    bool offline = false;
    double fixedDt = 0; // 0: real frame lengths
    bool fast = false;  // no real-time pacing (and no vsync)
    bool noVsync = false;
    std::optional<int> quality; // 0 low, 1 medium, 2 high; unset: the saved setting
    int width = 1280;           // window, or offscreen image with --headless --screenshot
    int height = 720;
    std::string size; // --size as given
    std::optional<double> maxTime;
    std::string scriptPath;
    bool autopilot = false;
    // With the autopilot: start at the splash and go through the menus to this level (51: the
    // arcade).
    std::optional<int> menuLevel;
    std::string reportPath;
    std::vector<std::string> reportObjects;
    std::string screenshotPath;
    int frames = 0; // 0: until quit or --max-time
    std::string analyticsLogPath;
    std::optional<std::uint64_t> seed;
    std::string demo;       // "scene" or "kits": a demo scene instead of the game
    std::string recordPath; // a replay tape of this run
    std::string replayPath; // a tape to play back instead of driving
    bool soak = false;      // the long-run watch (scripts/soak)
    std::string frameStatsPath;
    bool checkLevels = false;   // check every level and exit
    bool bakeNav = false;       // bake the levels' shipped navigation meshes and exit
    std::string adSettingsPath; // empty: the shipped ads.json
    std::string adAnswer;       // empty: the player (headless: "finish"; autopilot: no ads)
};

// Parses argv into options. Returns -1 to go on, or the exit code after printing help
// (0) or one error line and the usage (2).
int parseAppOptions(int argc, char** argv, AppOptions& out);

} // namespace tf
