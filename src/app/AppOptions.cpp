/*
 * Turns the command line into an AppOptions and a result code: -1 to carry on, 0 after printing
 * help, 2 after a refusal. CLI11 first checks single values and which options go together;
 * checkValues then looks at exact numbers, names and files, and parseAppOptions finishes with the
 * window size and the screenshot default. Values gather in a local object that is moved to the
 * caller only at the end, so a refused command line leaves the caller's options untouched.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string_view>
#include <system_error>

#include <CLI/CLI.hpp>
#include <unistd.h>

#include "game/data/DataError.h"
#include "game/data/GameData.h"
#include "game/data/LevelData.h"
#include "platform/core/Time.h"

namespace tf {

namespace {

namespace fs = std::filesystem;

// Names go into the JSON report, which can only hold valid UTF-8.
bool isValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The high bits of the first byte tell how many continuation bytes follow, and its low
        // bits start the code point. C3 A9 gives extra 1 and cp 3; the second byte adds 0x29,
        // making 0xE9.
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            // A continuation byte with no lead byte before it, or a byte from F8 up, cannot start
            // a character.
            return false;
        }
        // The last byte needed sits at i + extra, so that index must lie inside the text before
        // the loop reads it.
        if (i + extra >= text.size()) {
            return false; // cut short
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(text[i + k]);
            if ((cont & 0xC0) != 0x80) {
                return false;
            }
            cp = (cp << 6) | (cont & 0x3F);
        }
        // Overlong forms, surrogates and code points past the last one.
        constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
        // least is indexed by the number of extra bytes: C0 80 decodes to 0, below the 0x80 that a
        // two-byte form must reach, so it is refused.
        if (cp < least[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

// An output file must be a regular file or a path that can become one; checked up front so a
// long run does not fail at its end, and a FIFO or a device cannot hang it.
std::string checkWritableFile(const std::string& path)
{
    const fs::path p(path);
    std::error_code ec;
    // status follows symbolic links, so a link to a device is judged as the device. A path that
    // does not exist yet passes the next test.
    const fs::file_status status = fs::status(p, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        return fs::is_directory(status) ? path + " is a directory"
                                        : path + " is not a regular file";
    }
    fs::path dir = p.parent_path();
    // A bare name such as out.json has no parent part and lands in the working directory.
    if (dir.empty()) {
        dir = ".";
    }
    if (!fs::is_directory(dir)) {
        return "directory " + dir.string() + " does not exist";
    }
    // Asked even when the file already exists, so an existing file in a read-only directory is
    // refused too.
    if (access(dir.c_str(), W_OK) != 0) {
        return "directory " + dir.string() + " is not writable";
    }
    if (fs::exists(p) && access(p.c_str(), W_OK) != 0) {
        return "the file is not writable";
    }
    // An empty string means the path is usable; any other result is the reason, which checkValues
    // puts into its error.
    return {};
}

// An input must be a regular file: reading a FIFO or a terminal would wait forever.
std::string checkReadableFile(const std::string& path)
{
    std::error_code ec;
    // The error code overload keeps a failed lookup from throwing; it then shows up as a status
    // that does not exist.
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) {
        return path + " does not exist";
    }
    if (!fs::is_regular_file(status)) {
        return path + " is not a regular file";
    }
    if (access(path.c_str(), R_OK) != 0) {
        return path + " cannot be read";
    }
    return {};
}

// A decimal seed from 0 to 2^64 - 1: CLI11 would wrap "-1" and clamp what is larger.
std::uint64_t parseSeed(const std::string& text)
{
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars reports overflow through ec, so 18446744073709551616 is refused instead of
    // clamped. Text such as 12x stops it early, leaving ptr short of end.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    const bool digitsOnly = !text.empty() &&
                            text.find_first_not_of("0123456789") == std::string::npos;
    if (!digitsOnly || ec != std::errc() || ptr != end) {
        throw CLI::ValidationError("--seed", "'" + text +
                                                 "' is not a whole number from 0 to "
                                                 "18446744073709551615");
    }
    return value;
}

void requireFinite(const char* option, double value)
{
    // CLI11's ranges let NaN through: every comparison with it is false.
    if (!std::isfinite(value)) {
        throw CLI::ValidationError(option, "the value is not a number");
    }
}

// The tank list decides which indices are playable; without readable data the game itself
// reports the data error.
void checkTank(int tank)
{
    std::size_t count = 0;
    try {
        // Loaded from the assets on each call, so the accepted range follows the data: with 8
        // tanks, 7 passes and 8 is refused.
        count = game::loadTanks(game::defaultAssetsDir()).size();
    } catch (const game::DataError&) {
        return;
    }
    if (tank < 0 || std::size_t(tank) >= count) {
        throw CLI::ValidationError("--tank", "tank " + std::to_string(tank) +
                                                 " does not exist (tanks 0 to " +
                                                 std::to_string(count - 1) + ")");
    }
}

// Holds values that CLI11 must not convert itself; checkValues turns them into their final type.
struct RawOptions {
    std::string seed;
};

void addOptions(CLI::App& app, AppOptions& o, RawOptions& raw)
{
    app.add_flag("--headless", o.headless, "No window and silent audio");
    // Only playable levels: the battle would mend any other by opening level 1.
    app.add_option("--level", o.level, "Open the battle at level N (stored as OpenedLevel)")
        ->check(CLI::Range(1, game::kLevelCount));
    // No range here, because the limit depends on the tank data; checkTank applies it after
    // parsing.
    app.add_option("--tank", o.tank, "Drive tank I of the garage");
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
    // Kept as text here; parseAppOptions splits and bounds it.
    app.add_option("--size", o.size, "Window (or screenshot) size in pixels, as WxH");
    app.add_option("--max-time", o.maxTime, "Exit after S seconds of game time")
        ->check(CLI::Range(0.0, 1.0e6));
    app.add_option("--script", o.scriptPath, "Timed input to play, one event per line");
    app.add_flag("--autopilot", o.autopilot, "Let the autopilot drive");
    // needs and excludes look the other option up by name at once, and an unknown name throws, so
    // --autopilot and --level must be added before this one.
    app.add_option("--menu-level", o.menuLevel,
                   "With --autopilot: go through the menus to level N (51: the arcade)")
        ->check(CLI::Range(1, 51))
        ->needs("--autopilot")
        ->excludes("--level");
    app.add_option("--report", o.reportPath, "Write the final state as JSON");
    app.add_option("--report-object", o.reportObjects, "Name an object for the report")
        ->needs("--report");
    app.add_option("--screenshot", o.screenshotPath, "Write a PNG of the last frame");
    // The range starts at 1, so a frame count of 0 after parsing means the option was not given.
    app.add_option("--frames", o.frames, "Exit after N frames")->check(CLI::Range(1, 100000000));
    app.add_option("--analytics-log", o.analyticsLogPath, "Analytics events as JSON Lines");
    app.add_option("--seed", raw.seed, "Seed of the random source (0 to 2^64 - 1)");
    app.add_option("--record", o.recordPath,
                   "Write a replay: the seed, the frame length, the store and every input")
        ->needs("--headless");
    // A replay brings its own store and inputs, so options that would choose a level or tank, or
    // feed in other input, are refused beside it.
    app.add_option("--replay", o.replayPath,
                   "Play a replay back and check its end state (with --fast: no pacing)")
        ->excludes("--record")
        ->excludes("--autopilot")
        ->excludes("--script")
        ->excludes("--level")
        ->excludes("--tank");
    app.add_flag("--soak", o.soak, "Watch a long autopilot run and keep it playing");
    app.add_option("--ad-settings", o.adSettingsPath, "The ad networks' account settings (JSON)");
    app.add_option("--ad-answer", o.adAnswer,
                   "How ads are answered: player, finish, skip, fail or never")
        ->check(CLI::IsMember({"player", "finish", "skip", "fail", "never"}));
    app.add_option("--demo", o.demo, "Open a demo scene instead of the game (scene, kits)")
        ->check(CLI::IsMember({"scene", "kits"}));
    app.add_flag("--check-levels", o.checkLevels,
                 "Check every level (reach, ranges, rule slots, map icons) and exit");
    app.add_flag("--bake-nav", o.bakeNav,
                 "Bake every level's navigation meshes into the assets' nav folder and exit");
    app.add_option("--frame-stats", o.frameStatsPath,
                   "Write each frame's times and allocations to a file; percentiles at exit");
}

// What CLI11 cannot say: the checks between values, and those that look at the files.
void checkValues(const CLI::App& app, AppOptions& o, const RawOptions& raw)
{
    requireFinite("--fixed-dt", o.fixedDt);
    if (o.maxTime) {
        requireFinite("--max-time", *o.maxTime);
    }
    // Asks whether the option was given, not whether its text is empty, so an empty seed reaches
    // parseSeed and is refused instead of passing as no seed.
    if (app.count("--seed") > 0) {
        o.seed = parseSeed(raw.seed);
    }
    if (app.count("--prefs") > 0 && o.prefsPath.empty()) {
        throw CLI::ValidationError("--prefs", "the store needs a file name");
    }
    for (const std::string& name : o.reportObjects) {
        if (!isValidUtf8(name)) {
            throw CLI::ValidationError("--report-object", "the name is not valid UTF-8");
        }
    }
    for (const auto& [option, path] :
         {std::pair{"--script", &o.scriptPath}, std::pair{"--replay", &o.replayPath}}) {
        // An empty path stands for an option that was not given and is skipped.
        if (!path->empty()) {
            if (std::string why = checkReadableFile(*path); !why.empty()) {
                throw CLI::ValidationError(option, "cannot read " + why);
            }
        }
    }
    for (const std::string* path : {&o.reportPath, &o.screenshotPath, &o.analyticsLogPath,
                                    &o.frameStatsPath, &o.recordPath}) {
        if (path->empty()) {
            continue;
        }
        if (std::string why = checkWritableFile(*path); !why.empty()) {
            throw CLI::ValidationError("cannot write " + *path + ": " + why);
        }
    }
    // The tank file is read only when a tank was asked for.
    if (o.tank) {
        checkTank(*o.tank);
    }
}

} // namespace

int parseAppOptions(int argc, char** argv, AppOptions& out)
{
    CLI::App app{"Treadfall: a tank battle game"};
    app.name("treadfall");
    // Declared outside the try block because the size and screenshot steps still use it after
    // parsing.
    AppOptions o;
    RawOptions raw;
    addOptions(app, o, raw);
    try {
        app.parse(argc, argv);
        // Runs inside the try block so that its ValidationError, a kind of ParseError, gets the
        // same message, help text and code 2 as CLI11's own refusals.
        checkValues(app, o, raw);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a ParseError, so its handler must come first; otherwise asking for
        // help would print an error and return 2.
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
        // 1280x720 reads as a number, the letter x and a number, with nothing left over. In
        // 1280x720p the p remains, so peek does not find the end and the size is refused.
        if (!(in >> w >> x >> h) || x != 'x' || w < 64 || h < 64 || w > 8192 || h > 8192 ||
            in.peek() != std::char_traits<char>::eof()) {
            std::cerr << "treadfall: --size: " << o.size << " is not WxH (64 to 8192 each way)\n\n"
                      << app.help();
            return 2;
        }
        o.width = w;
        o.height = h;
    }
    // A screenshot alone is of the first frame; with --max-time it is of the last one.
    if (!o.screenshotPath.empty() && o.frames == 0 && !o.maxTime) {
        // A frame count given by the user stays: --frames 300 with a screenshot still runs 300
        // frames.
        o.frames = 1;
    }
    out = std::move(o);
    return -1;
}

} // namespace tf
