/*
 * Loads levels and gathers every fault found in them as lines of text. checkLevels loads the tanks
 * and the three environments once, then gives each level a Checker for the rule and range tests,
 * runs the game's placement and meaning checks, and last builds a LevelScene whose mesh feeds the
 * reachability test. A level that fails to load is reported and skipped, and the others go on. The
 * Checker appends to the same list that checkLevels returns, and LevelScene works on the engine
 * that checkLevels creates, through Engine::current().
 */
#include "tools/LevelCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>

#include "game/combat/bulletcameraeffect.h"
#include "game/data/DataError.h"
#include "game/data/DriveGrid.h"
#include "game/data/EnvironmentData.h"
#include "game/data/LevelData.h"
#include "game/data/LevelMeaning.h"
#include "game/data/LevelPlacement.h"
#include "game/data/TankData.h"
#include "game/level/CompletionRules.h"
#include "game/level/LevelNavMesh.h"
#include "game/scenes/EnvironmentPrefab.h"
#include "game/scenes/LevelObjects.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavWorld.h"

namespace tools {

namespace {

using game::LevelData;

// The clearance the game's load checks keep (GameData).
constexpr float kTankClearance = 2.5f;
// A point counts as on the mesh when the mesh comes this close to it.
constexpr float kOnMesh = 2.5f;
// The tank's body reaches this far round its middle: a target is in reach when the tank can
// stand this far from its side.
constexpr float kReachAround = 4.0f;
// Levels numbered above this have no mission map test: ruleAndIcons returns before it asks for
// their icon count.
constexpr int kLastCampaignLevel = 50;

std::string line(const std::string& file, const std::string& path, const std::string& reason)
{
    return file + ": " + path + ": " + reason;
}

// The load checks and this checker may find the same problem; it is named once.
void addOnce(std::vector<std::string>& out, const std::string& text)
{
    // Whole lines are compared, so one place with two different reasons still gives two lines.
    if (std::find(out.begin(), out.end(), text) == out.end()) {
        out.push_back(text);
    }
}

std::string number(float v)
{
    char text[32];
    // One decimal is kept, so 12.34 gives "12.3"; a huge value is cut to 31 characters instead of
    // overrunning the buffer.
    std::snprintf(text, sizeof text, "%.1f", double(v));
    return text;
}

// Distance on the ground plane, leaving out height: from (0, 5, 0) to (3, 0, 4) it is 5.
float flat(const tf::Vec3& a, const tf::Vec3& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

// The level's environment and its level object, as the battle builds them, in a scene of
// their own; the mesh is then baked as the battle bakes it.
class LevelScene {
public:
    explicit LevelScene(const game::EnvironmentData& env, const LevelData& level)
    {
        tf::Engine& engine = tf::Engine::current();
        // The callback holds env and level by reference, so the scene has to be built while both
        // are alive; the load and the step follow at once in this constructor. Each level
        // registers its scene under index 0 again.
        engine.registerScene(0, "LevelCheck", [&](tf::Scene& scene) {
            tf::GameObject& copy = tf::instantiate(game::makeEnvironmentPrefab(env),
                                                   env.placement.position);
            copy.setActive(true);
            for (tf::GameObject* o : game::buildLevelObjects(scene, {level})) {
                o->setActive(true);
            }
        });
        engine.loadScene(0);
        // A step of zero seconds passes no game time. Load and step must come before the bake,
        // which takes its input from the active scene.
        engine.step(0);
        // Baked afresh: the checks are about the level as it is now, shipped mesh or not.
        engine.system<tf::NavWorld>().bake(game::levelNavInput(engine.activeScene()),
                                           game::levelNavSettings());
    }

    // The navigation system holds the mesh, so use the pointer before the next LevelScene bakes
    // again. The caller takes null to mean that the bake failed.
    const tf::NavMesh* mesh() const { return tf::Engine::current().system<tf::NavWorld>().mesh(); }
};

// Keeps references to the level, the file name and the result list, so all three must outlive it.
// mesh_ and start_ are filled by reachability, and the helpers that read them may run only after
// that.
class Checker {
public:
    Checker(const LevelData& level, const std::string& file, std::vector<std::string>& out)
        : level_(level), file_(file), out_(out)
    {
    }

    void reachability(const tf::NavMesh& mesh)
    {
        mesh_ = &mesh;
        start_ = level_.tankPosition.position;
        // With the start off the mesh no path could be trusted to begin there, so one problem
        // stands for the whole test.
        if (!onMesh(start_)) {
            problem("/tankPosition/position", "the start pose is not on the navigation mesh");
            return;
        }
        for (std::size_t i = 0; i < level_.enemies.size(); ++i) {
            const game::EnemyData& e = level_.enemies[i];
            const std::string base = "/enemies/" + std::to_string(i);
            // The JSON path uses the index in the array while the text uses the slot: the first
            // enemy, if in slot 3, is "/enemies/0" and "slot 3".
            reach(e.pose.position, base + "/pose/position",
                  "the enemy in slot " + std::to_string(e.slot));
            if (e.healthPickup) {
                reach(*e.healthPickup, base + "/healthPickup", "its health pickup");
            }
            if (e.firePickup) {
                reach(*e.firePickup, base + "/firePickup", "its flamethrower pickup");
            }
        }
        for (std::size_t t = 0; t < level_.trucks.size(); ++t) {
            for (std::size_t k = 0; k < level_.trucks[t].path.size(); ++k) {
                // Each waypoint is tested from the tank's start pose, not from the waypoint before
                // it.
                reach(level_.trucks[t].path[k],
                      "/trucks/" + std::to_string(t) + "/path/" + std::to_string(k),
                      "the truck's waypoint");
            }
        }
        targets(level_.oilTanks, "/oilTanks/", "the oil tank");
        targets(level_.tents, "/tents/", "the tent");
        for (std::size_t k = 0; k < level_.pickups.size(); ++k) {
            reach(level_.pickups[k].position, "/pickups/" + std::to_string(k) + "/position",
                  "the pickup");
        }
        for (std::size_t k = 0; k < level_.joystickMarkers.size(); ++k) {
            reach(level_.joystickMarkers[k].position,
                  "/joystickMarkers/" + std::to_string(k) + "/position", "the marker");
        }
        if (level_.airstrikePickup) {
            reach(*level_.airstrikePickup, "/airstrikePickup", "the airstrike pickup");
        }
    }

    // Enemies that stand in the level when it starts must not have the start pose in range:
    // the player would be under fire before seeing anything.
    void startInRange()
    {
        const auto& t = level_.tutorial;
        for (std::size_t i = 0; i < level_.enemies.size(); ++i) {
            const game::EnemyData& e = level_.enemies[i];
            // An enemy in the tutorial's list counts as present only when it comes first there:
            // with the list 2, 3 the enemy in slot 2 is tested and the one in slot 3 is passed
            // over. front() is reached only after the slot was found, so the list is not empty.
            const bool sequenced = t && t->setEnemies &&
                                   std::find(t->enemies.begin(), t->enemies.end(), e.slot) !=
                                       t->enemies.end();
            const bool present = e.active && (!sequenced || t->enemies.front() == e.slot);
            // This distance includes height, unlike flat(). A start pose exactly on the radius
            // counts as inside.
            const float d = glm::distance(e.pose.position, level_.tankPosition.position);
            if (present && d <= e.rangeRadius) {
                problem("/enemies/" + std::to_string(i) + "/rangeRadius",
                        "the range volume of the enemy in slot " + std::to_string(e.slot) +
                            " (radius " + number(e.rangeRadius) + ") holds the start pose, " +
                            number(d) + " away, from the first second");
            }
        }
    }

    // The rule's slots and the mission map's icons must be there; a slot both need is named
    // once, for the rule.
    void ruleAndIcons()
    {
        const game::CompletionRule rule = game::completionRule(level_.number);
        const std::string levelName = "level " + std::to_string(level_.number);
        // Zero for the other goals, so the loop below does nothing and the icon loop starts at
        // slot 1.
        const int ruleSlots = rule.goal == game::CompletionGoal::SlotsDead ? rule.slots : 0;
        for (int slot = 1; slot <= ruleSlots; ++slot) {
            if (!level_.enemyInSlot(slot)) {
                problem("/enemies",
                        levelName + " is won with slots 1 to " + std::to_string(rule.slots) +
                            " destroyed, but it holds no enemy in slot " + std::to_string(slot));
            }
        }
        if (rule.goal == game::CompletionGoal::Airstrike && !level_.airstrike) {
            problem("/airstrike", levelName + " is won by the airstrike, but it has none");
        }
        // One truck, oil tank or tent is enough; the problem is raised only when all three lists
        // are empty.
        if (rule.goal == game::CompletionGoal::OilTank && level_.trucks.empty() &&
            level_.oilTanks.empty() && level_.tents.empty()) {
            problem("/",
                    levelName + " is won by destroying a truck, oil tank or tent, but it has none");
        }
        if (level_.number > kLastCampaignLevel) {
            return;
        }
        const int icons = game::bulletcameraeffect::startIconCount(level_.number);
        // Starting after the rule's slots avoids naming a slot twice: with 3 rule slots and 5
        // icons only slots 4 and 5 are looked up here.
        for (int slot = ruleSlots + 1; slot <= icons; ++slot) {
            if (!level_.enemyInSlot(slot)) {
                problem("/enemies", "the mission map of " + levelName + " shows the icon of \"E" +
                                        std::to_string(slot) + "\", which the level does not have");
            }
        }
    }

    // A place the load checks have refused already is not named again.
    void alreadyNamed(const std::string& path) { named_ = path; }

private:
    void problem(const std::string& path, const std::string& reason)
    {
        // Paths must match whole. While named_ is empty nothing is held back, because each path
        // passed in starts with a slash.
        if (path == named_) {
            return;
        }
        addOnce(out_, line(file_, path, reason));
    }

    bool onMesh(const tf::Vec3& p, float within = kOnMesh) const
    {
        // No nearest point at all counts as off the mesh. Otherwise only the sideways gap matters:
        // 2 units off passes, 3 units fails.
        const std::optional<tf::NavPoint> near = mesh_->nearestPoint(p);
        return near && flat(near->position, p) <= within;
    }

    bool pathTo(const tf::Vec3& p) const
    {
        const tf::NavPath path = mesh_->findPath(start_, p);
        // A path that stops short of the goal is refused, and so is one without corners.
        return path.complete && !path.corners.empty();
    }

    void reach(const tf::Vec3& p, const std::string& path, const std::string& what)
    {
        // The path search runs only for points on the mesh, so a place gets one reason, not both.
        if (!onMesh(p)) {
            problem(path, what + " stands off the navigation mesh (inside or against an obstacle)");
        } else if (!pathTo(p)) {
            problem(path, what + " cannot be reached on the navigation mesh from the start pose");
        }
    }

    // Special targets are measured from their side, not their middle, because the middle lies
    // within the prop's own bulk.
    void targets(const std::vector<game::TargetPropData>& props, const std::string& base,
                 const std::string& what)
    {
        for (std::size_t k = 0; k < props.size(); ++k) {
            const tf::Vec3& p = props[k].pose.position;
            // Half the longer side plus the tank's reach: a prop of 6 by 10 allows 5 + 4 = 9 units
            // from its middle. Rotation is not considered.
            const float around = std::max(props[k].size.x, props[k].size.z) / 2 + kReachAround;
            const std::string path = base + std::to_string(k) + "/pose/position";
            const std::optional<tf::NavPoint> near = mesh_->nearestPoint(p);
            // The path leads to the mesh point nearest the prop, since the prop's middle itself
            // may be off the mesh.
            if (!near || flat(near->position, p) > around || !pathTo(near->position)) {
                problem(path, what + " cannot be driven up to from the start pose");
            }
        }
    }

    const LevelData& level_;
    const std::string& file_;
    std::vector<std::string>& out_;
    const tf::NavMesh* mesh_ = nullptr;
    tf::Vec3 start_{0};
    std::string named_;
};

} // namespace

std::vector<std::string> checkLevels(const std::filesystem::path& assetsDir,
                                     const std::vector<int>& levels)
{
    std::vector<std::string> out;
    // Indexed by the value of EnvironmentKind, as grids is below, so the kinds must have the
    // values 0 to 2.
    std::array<game::EnvironmentData, 3> envs;
    try {
        game::loadTanks(assetsDir);
        for (const game::EnvironmentKind kind :
             {game::EnvironmentKind::City, game::EnvironmentKind::Snow,
              game::EnvironmentKind::Arcade}) {
            envs[std::size_t(kind)] = game::loadEnvironment(assetsDir, kind);
        }
    } catch (const game::DataError& e) {
        // Every level depends on this shared data, so a failure here ends the check with that
        // single message.
        out.emplace_back(e.what());
        return out;
    }
    // Built once for each environment and shared by its levels.
    const std::array<game::DriveGrid, 3> grids{game::DriveGrid(envs[0], kTankClearance),
                                               game::DriveGrid(envs[1], kTankClearance),
                                               game::DriveGrid(envs[2], kTankClearance)};
    std::vector<int> numbers = levels;
    if (numbers.empty()) {
        for (int n = 1; n <= game::kLevelCount; ++n) {
            numbers.push_back(n);
        }
    }
    tf::Engine engine;
    for (const int n : numbers) {
        const std::string file = game::levelFileName(n);
        std::optional<LevelData> level;
        try {
            level = game::loadLevel(assetsDir, n);
        } catch (const game::DataError& e) {
            // Without its data nothing else can be tested, so the load error is this level's only
            // line.
            out.emplace_back(e.what());
            continue;
        }
        const std::size_t env = std::size_t(level->environment);
        Checker checker(*level, file, out);
        checker.ruleAndIcons();
        checker.startInRange();
        try {
            game::checkLevelPlacement(*level, envs[env], grids[env], file);
        } catch (const game::DataError& e) {
            out.emplace_back(e.what());
            // The placement check stops at its first fault, so there is one path at most to hand
            // on. This must come before reachability, which would otherwise name the same place
            // again.
            checker.alreadyNamed(e.path());
        }
        try {
            game::checkLevelMeaning(*level, envs[env], file);
        } catch (const game::DataError& e) {
            // May repeat in the same words what the Checker has already found, hence addOnce.
            addOnce(out, e.what());
        }
        const LevelScene scene(envs[env], *level);
        if (const tf::NavMesh* mesh = scene.mesh()) {
            checker.reachability(*mesh);
        } else {
            // Reported at the root path, as the fault belongs to no single object.
            out.push_back(line(file, "/",
                               "its navigation mesh cannot be baked (" +
                                   engine.system<tf::NavWorld>().lastBakeError() + ")"));
        }
    }
    return out;
}

int runLevelCheck(const std::filesystem::path& assetsDir, std::ostream& out)
{
    // No level list is passed, so all levels are checked, as the summary line claims.
    const std::vector<std::string> problems = checkLevels(assetsDir);
    for (const std::string& p : problems) {
        out << p << '\n';
    }
    if (problems.empty()) {
        out << "treadfall: all " << game::kLevelCount << " levels pass the level checks\n";
        return 0;
    }
    out << "treadfall: " << problems.size() << " problem" << (problems.size() == 1 ? "" : "s")
        << " in the levels\n";
    return 1;
}

} // namespace tools
