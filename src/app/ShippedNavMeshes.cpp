/*
 * Plays the opening of every level's battle so that the navigation mesh library sees the mesh
 * requests a real battle makes. The library's mode, request count, problem list and file names are
 * shared by all the battles, so each level is judged by what it adds to them. The problems are
 * printed together at the end, and a writing run then clears out mesh files that no battle named.
 */
#include "app/ShippedNavMeshes.h"

#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/AppScenes.h"
#include "game/data/LevelData.h"
#include "game/level/LevelNavMesh.h"
#include "platform/core/Engine.h"
#include "platform/input/Gamepad.h"
#include "platform/services/AnalyticsService.h"
#include "platform/store/Prefs.h"
#include "tools/autopilot/Autopilot.h"

namespace tf {

namespace {

// Both meshes are asked for within the first seconds of a battle; this is far beyond.
constexpr int kMaxFrames = 3000;
// 3000 frames of 0.01 s give a battle at most 30 s of game time.
constexpr double kFrame = 0.01;
constexpr int kBakesPerBattle = 2;

const char* const kRefresh = "`treadfall --bake-nav` refreshes the shipped meshes";

// Opens level n's battle and steps it until it has asked for its meshes; false when it did not.
bool openBattle(int n)
{
    AppOptions o;
    o.headless = true;
    o.fast = true;
    o.autopilot = true;
    o.level = n;
    // The count runs on across levels, so only the growth matters: starting from 6, the battle is
    // done at 8.
    const int before = NavMeshLibrary::requests();
    // Comes before the level is set below, so that the setting goes to this temporary store and
    // not to the player's file.
    Prefs::installInMemory();
    AnalyticsService::openLog("");
    Prefs::setInt("OpenedLevel", n);
    Gamepad::setPolling(false);
    Engine engine;
    registerAppScenes(engine, o);
    engine.loadScene(firstSceneIndex(o));
    // A step of no length brings the scene up before the autopilot is installed.
    engine.step(0);
    tools::installAutopilot(engine);
    for (int frame = 0; frame < kMaxFrames; ++frame) {
        if (NavMeshLibrary::requests() - before >= kBakesPerBattle) {
            return true;
        }
        engine.step(kFrame);
    }
    return false;
}

// Runs fn with the battle's chatter (the autopilot's lines, the engine log) kept off stderr.
template <class Fn> auto quietly(Fn fn)
{
    std::ostringstream sink;
    std::streambuf* was = std::cerr.rdbuf(sink.rdbuf());
    const auto result = fn();
    // The old buffer goes back before sink is destroyed, or std::cerr would keep a dangling
    // pointer.
    std::cerr.rdbuf(was);
    return result;
}

void removeUnused(const std::filesystem::path& dir, std::ostream& out)
{
    const std::set<std::string>& used = NavMeshLibrary::fileNames();
    int removed = 0;
    std::error_code ec;
    // With the error code overload a folder that cannot be opened gives an empty loop instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().extension() == ".nav" && !used.count(entry.path().filename().string())) {
            std::filesystem::remove(entry.path(), ec);
            ++removed;
        }
    }
    out << "treadfall: " << used.size() << " navigation meshes in " << dir.string() << ", "
        << removed << " no level uses removed\n";
}

} // namespace

int runShippedNavMeshes(NavMeshLibrary::Mode mode, std::ostream& out)
{
    NavMeshLibrary::reset();
    NavMeshLibrary::mode = mode;
    std::vector<std::string> problems;
    for (int n = 1; n <= game::kLevelCount; ++n) {
        // Problems from this index on belong to this level: with 2 noted before and 3 after, only
        // index 2 is reported here.
        const std::size_t noted = NavMeshLibrary::problems().size();
        const bool asked = quietly([n] { return openBattle(n); });
        const std::string file = game::levelFileName(n);
        if (!asked) {
            problems.push_back(file + ": /: its battle did not ask for both navigation meshes");
        }
        for (std::size_t i = noted; i < NavMeshLibrary::problems().size(); ++i) {
            problems.push_back(file + ": /: shipped navigation mesh " +
                               NavMeshLibrary::problems()[i] + "; " + kRefresh);
        }
    }
    for (const std::string& p : problems) {
        out << p << '\n';
    }
    if (mode == NavMeshLibrary::Mode::Write) {
        removeUnused(game::shippedNavMeshDir(), out);
    }
    NavMeshLibrary::reset();
    return problems.empty() ? 0 : 1;
}

} // namespace tf
