#include "tools/SoakWatch.h"

#include <cmath>
#include <iostream>
#include <sstream>
#include <string>

#include "game/data/GameData.h"
#include "game/level/Level_Manger.h"
#include "game/scenes/GamePlayScene.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Prefs.h"

namespace tools {

namespace {

constexpr double kCheckEvery = 0.5;
// A body this far under the ground has fallen out of the world.
constexpr float kBelowGround = 20.0f;
constexpr double kStuckAfter = 10.0;
constexpr float kStuckDistance = 0.5f;
// From a win the autopilot's own Next takes about nine seconds (the 4 s to the panel, its
// pause before a tap, the 3 s before the load); a level left ended for longer is swapped.
constexpr double kEndedFor = 30.0;
constexpr double kLevelLongest = 240.0;
// The levels the autopilot wins.
constexpr int kPlayable[] = {1, 2, 4, 9, 11, 13};
constexpr int kLastCampaignLevel = 50;

std::uint64_t keyOf(const tf::Object& o)
{
    return (std::uint64_t(o.handleIndex()) << 32) | o.handleGeneration();
}

std::string where(const tf::Vec3& p)
{
    std::ostringstream out;
    out << '(' << p.x << ", " << p.y << ", " << p.z << ')';
    return out.str();
}

bool finite(const tf::Vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The level's ground: the height of its top and the play area over it, in world coordinates.
struct Ground {
    float top = 0;
    tf::Vec2 min{-1e9f};
    tf::Vec2 max{1e9f};

    bool over(const tf::Vec3& p) const
    {
        return p.x >= min.x && p.x <= max.x && p.z >= min.y && p.z <= max.y;
    }
};

Ground groundOf(const game::Level_Manger* m)
{
    const std::shared_ptr<const game::GameData> data = game::battleData();
    if (!m || !data) {
        return {};
    }
    const auto kind =
        game::environmentForLevel(m->openedLevel).value_or(game::EnvironmentKind::City);
    const game::EnvironmentData& env = data->environment(kind);
    const tf::Vec3 lo = env.toWorld(
        tf::Vec3(env.playArea.min.x, env.groundTop, env.playArea.min.y));
    const tf::Vec3 hi = env.toWorld(
        tf::Vec3(env.playArea.max.x, env.groundTop, env.playArea.max.y));
    return {lo.y, {lo.x, lo.z}, {hi.x, hi.z}};
}

// A body under gravity far below the ground it stands over has fallen through it. One that
// left over the world's edge (a shell that missed) falls by design until its time is up, and
// bodies without gravity fly straight: an enemy shell passes through the ground, which it
// ignores, and is removed 10 s after it was fired.
bool fellThrough(const tf::Rigidbody& body, const tf::Vec3& p, const Ground& ground)
{
    return p.y < ground.top - kBelowGround && ground.over(p) && body.useGravity() &&
           !body.isKinematic();
}

} // namespace

void SoakWatch::install(tf::Engine& engine)
{
    tf::GameObject& obj = engine.activeScene().createObject("SoakWatch");
    obj.addComponent<SoakWatch>();
    engine.dontDestroyOnLoad(obj);
}

void SoakWatch::update()
{
    const double now = tf::Time::realtimeAsDouble();
    if (now < nextCheck_) {
        return;
    }
    nextCheck_ = now + kCheckEvery;
    inspect();
    keepPlaying();
}

bool SoakWatch::report(std::uint64_t id, const char* what, const std::string& name)
{
    if (!reported_.insert(id).second) {
        return false;
    }
    std::cerr << "treadfall: soak: " << what << ": " << name << " at " << tf::Time::time()
              << " s\n";
    return true;
}

void SoakWatch::inspect()
{
    const game::Level_Manger* m = game::Level_Manger::instance.get();
    const Ground ground = groundOf(m);
    tf::Engine& engine = tf::Engine::current();
    for (tf::Rigidbody* body : engine.findObjectsOfType<tf::Rigidbody>()) {
        const tf::GameObject& obj = body->gameObject();
        const tf::Vec3 p = obj.transform().position();
        if (!finite(p)) {
            nanCount_ += report(keyOf(obj), "position is not a number", obj.name());
        } else if (fellThrough(*body, p, ground)) {
            belowCount_ += report(keyOf(obj), "body below the ground", obj.name() + " " + where(p));
        }
    }
    const double now = tf::Time::timeAsDouble();
    for (tf::NavAgent* agent : engine.findObjectsOfType<tf::NavAgent>()) {
        const tf::GameObject& obj = agent->gameObject();
        AgentTrack& t = agents_[keyOf(obj)];
        const tf::Vec3 p = obj.transform().position();
        const bool underWay = agent->hasPath() && !agent->isStopped() &&
                              agent->remainingDistance() > agent->stoppingDistance() + 1.0f;
        if (!underWay || glm::length(p - t.at) > kStuckDistance) {
            t = {p, now, false};
        } else if (now - t.since > kStuckAfter && !t.reported) {
            t.reported = true;
            ++stuckCount_;
            const tf::Vec3 to = agent->destination();
            std::cerr << "treadfall: soak: agent stuck for " << kStuckAfter << " s: " << obj.name()
                      << " at " << tf::Time::time() << " s, level " << (m ? m->openedLevel : 0)
                      << ", standing at (" << p.x << ", " << p.z << "), "
                      << agent->remainingDistance() << " from (" << to.x << ", " << to.z << ")\n";
        }
    }
}

void SoakWatch::keepPlaying()
{
    const game::Level_Manger* m = game::Level_Manger::instance.get();
    if (!m) {
        return;
    }
    const double now = tf::Time::realtimeAsDouble();
    // A new controller is a new level scene: the next level, a restart or a swap.
    if (keyOf(*m) != controller_) {
        controller_ = keyOf(*m);
        levelSince_ = now;
        endedSince_ = -1;
        ++levels_;
        agents_.clear();
    }
    const bool ended = m->levelCompleted || m->levelFailed;
    if (ended && endedSince_ < 0) {
        endedSince_ = now;
    }
    const bool stale = ended && now - endedSince_ > kEndedFor;
    if (!stale && now - levelSince_ < kLevelLongest) {
        return;
    }
    // A campaign level the autopilot gave up on is passed over, so the run goes on through the
    // rest of the game; otherwise one the autopilot wins.
    const bool givenUp = m->levelFailed && m->openedLevel < kLastCampaignLevel;
    const int next = givenUp ? m->openedLevel + 1
                             : kPlayable[std::size_t(swaps_) % std::size(kPlayable)];
    ++swaps_;
    std::cerr << "treadfall: soak: level " << m->openedLevel << " swapped for level " << next
              << '\n';
    tf::Prefs::setInt("OpenedLevel", next);
    tf::SceneManager::loadScene(game::kGamePlaySceneIndex);
    levelSince_ = now;
}

void SoakWatch::onDestroy()
{
    std::cerr << "treadfall: soak: " << levels_ << " levels, " << swaps_ << " swaps, " << nanCount_
              << " NaN positions, " << belowCount_ << " bodies below the ground, " << stuckCount_
              << " stuck agents\n";
}

} // namespace tools
