/*
 * Turns a parsed battle script into button events and tank controls while the game runs. A script
 * is loaded within the limits derived from the run's options, then handed to ScriptPlayer, which
 * walks it with a single forward index. Before each engine step, beforeStep advances the script
 * clock, applies the events due, then feeds the held rates to the player's tank. What is pushed or
 * fed is also noted through Replay just before it takes effect. A bad button name sets the exit
 * code, which finished() reads to end the loop.
 */
#include "tools/ScriptRunner.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/AppOptions.h"
#include "app/HeadlessRuntime.h"
#include "game/level/Level_Manger.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/kits/TankController.h"
#include "platform/kits/TankGun.h"
#include "platform/ui/Button.h"
#include "tools/Replay.h"

namespace tools {

namespace {

tf::GameObject* playerTank()
{
    // Looked up afresh on each call and null without a controller, so no tank pointer is kept from
    // one frame to the next.
    game::Level_Manger* m = game::Level_Manger::instance.get();
    return m ? m->PlayerTank.get() : nullptr;
}

bool existsAnywhere(const std::string& name)
{
    bool found = false;
    tf::Engine::current().forEachRoot([&](const tf::GameObject& root) {
        root.forEachInTree(true,
                           [&](const tf::GameObject& o) { found = found || o.name() == name; });
    });
    return found;
}

// A button the scene does not hold at all is a script that cannot mean this game: the run
// stops. One that is only hidden at that moment is a timing slip: it is named and skipped.
void pushButton(const ScriptEvent& e)
{
    const tf::Ref<tf::GameObject> obj = tf::GameObject::find(e.name);
    tf::Button* button = obj ? obj->getComponent<tf::Button>().get() : nullptr;
    if (!button) {
        if (!existsAnywhere(e.name)) {
            throw ScriptError(e.line, "there is no button '" + e.name + "' in the scene");
        }
        std::cerr << "treadfall: script line " << e.line << ": no active button '" << e.name
                  << "'\n";
        return;
    }
    const char* kind = e.action == ScriptAction::Press     ? "press"
                       : e.action == ScriptAction::Release ? "release"
                                                           : "click";
    Replay::note(ReplayPhase::BeforeFrame, kind, 0, 0, e.name);
    switch (e.action) {
    case ScriptAction::Press:
        button->onPress.invoke(button, "onPress");
        break;
    case ScriptAction::Release:
        button->onRelease.invoke(button, "onRelease");
        break;
    default:
        // A tap: the pointer goes down and lifts over the button.
        button->onPress.invoke(button, "onPress");
        button->onRelease.invoke(button, "onRelease");
        button->click();
        break;
    }
}

} // namespace

ScriptLimits scriptLimitsFor(const tf::AppOptions& options)
{
    ScriptLimits limits;
    const double dt = options.fixedDt > 0 ? options.fixedDt : 1.0 / 60.0;
    if (options.maxTime) {
        limits.lastTime = std::min(limits.lastTime, *options.maxTime);
    }
    if (options.frames > 0) {
        // The tightest bound wins: 600 frames at 1/60 s end at 10 s, but a maxTime of 5 keeps
        // lastTime at 5 or lower.
        limits.lastTime = std::min(limits.lastTime, options.frames * dt);
    }
    return limits;
}

bool loadBattleScript(const std::string& path, const ScriptLimits& limits,
                      std::vector<ScriptEvent>& out)
{
    std::error_code ec;
    // The error_code overload reports a missing file here instead of throwing, and the size is
    // checked before anything is parsed.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        std::cerr << "treadfall: cannot read the script " << path << ": " << ec.message() << '\n';
        return false;
    }
    if (size > ScriptLimits::largestFile) {
        std::cerr << "treadfall: script " << path << " is larger than "
                  << (ScriptLimits::largestFile >> 20) << " MiB\n";
        return false;
    }
    std::ifstream in(path);
    if (!in) {
        std::cerr << "treadfall: cannot read the script " << path << '\n';
        return false;
    }
    try {
        // A ScriptError leaves the parser before the assignment, so out keeps its former contents
        // on failure.
        out = parseBattleScript(in, limits);
    } catch (const ScriptError& e) {
        std::cerr << "treadfall: script " << path << ": " << e.what() << '\n';
        return false;
    }
    return true;
}

// end_ reads the member script_, which is declared before it and so already filled; the parameter
// has been moved from by then. Taking back() as the latest event relies on the script being in
// time order.
ScriptPlayer::ScriptPlayer(const tf::AppOptions& options, std::vector<ScriptEvent> script)
    : path_(options.scriptPath),
      script_(std::move(script)),
      end_(script_.empty() ? 1.0 : script_.back().time + 1.0),
      bounded_(options.maxTime || options.frames > 0)
{
}

double ScriptPlayer::scriptTime() const
{
    // The script's clock is the game's, except that frames the game stands still in (a pause
    // panel) count at their frame length: else a script that pauses could never reach the
    // event that resumes, nor its end.
    return tf::Time::timeAsDouble() + stoppedFor_;
}

bool ScriptPlayer::finished() const
{
    return exitCode_ != 0 || (!bounded_ && scriptTime() >= end_);
}

void ScriptPlayer::beforeStep(double dt)
{
    const double now = tf::Time::timeAsDouble();
    // An unchanged clock means the previous frame did not advance it, so that frame's own length
    // is added. With the clock at 5.0 twice and lastDt_ 0.02, script time becomes 5.02. The
    // initial -1 keeps the first call from matching a clock at 0.
    if (now == lastTime_) {
        stoppedFor_ += lastDt_;
    }
    lastTime_ = now;
    lastDt_ = dt;
    // The small margin absorbs rounding in summed frame times: an event at 0.5 runs when the clock
    // reads 0.499995, not a frame late. Events sharing a time all run in this one call, in script
    // order.
    while (next_ < script_.size() && script_[next_].time <= scriptTime() + 1e-5) {
        const ScriptEvent& e = script_[next_++];
        switch (e.action) {
        case ScriptAction::Joystick:
            steers_ = true;
            steering_ = e.x;
            throttle_ = e.y;
            break;
        case ScriptAction::Turret:
            turretRate_ = e.x;
            break;
        default:
            try {
                pushButton(e);
            } catch (const ScriptError& error) {
                std::cerr << "treadfall: script " << path_ << ": " << error.what() << '\n';
                // Set before returning so finished() turns true even in a bounded run; later
                // events and this frame's feed are skipped.
                exitCode_ = 2;
                tf::Application::quit();
                return;
            }
            break;
        }
    }
    feed(dt);
}

void ScriptPlayer::feed(double dt) const
{
    // The player's controls take the held inputs before each frame.
    tf::GameObject* tank = playerTank();
    if (!tank || !tank->activeInHierarchy()) {
        return;
    }
    if (tf::Ref<tf::TankController> drive = tank->getComponent<tf::TankController>();
        drive && steers_) {
        Replay::note(ReplayPhase::BeforeFrame, "drive", throttle_, steering_);
        drive->setInput(throttle_, steering_);
    }
    if (turretRate_ != 0) {
        if (tf::Ref<tf::TankGun> gun = tank->getComponentInChildren<tf::TankGun>()) {
            // Scaled by game speed, so slow motion slows the turret too: a rate of 90 at 1/60 s
            // and half speed gives 0.75.
            const float yaw = turretRate_ * float(dt) * tf::Time::timeScale();
            Replay::note(ReplayPhase::BeforeFrame, "aim", yaw, 0);
            gun->aim(yaw, 0);
        }
    }
}

int runBattleScript(tf::Engine& engine, const tf::AppOptions& options,
                    const std::vector<ScriptEvent>& script)
{
    const double dt = options.fixedDt > 0 ? options.fixedDt : 1.0 / 60.0;
    ScriptPlayer player(options, script);
    tf::HeadlessPacer pacer(dt, !options.fast);
    while (!tf::runShouldStop(options) && !player.finished()) {
        // Inputs must be in place before engine.step, or they would act one frame late.
        player.beforeStep(dt);
        tf::beginFrame();
        engine.step(dt);
        tf::endFrame();
        pacer.afterFrame();
    }
    return player.exitCode();
}

} // namespace tools
