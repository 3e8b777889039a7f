#include "tools/ScriptRunner.h"

#include <fstream>
#include <iostream>

#include "app/AppOptions.h"
#include "app/HeadlessRuntime.h"
#include "game/level/Level_Manger.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/kits/TankController.h"
#include "platform/kits/TankGun.h"
#include "platform/ui/Button.h"

namespace tools {

namespace {

// The inputs a script holds between its events.
struct HeldInput {
    float throttle = 0;
    float steering = 0;
    float turretRate = 0;
};

tf::GameObject* playerTank()
{
    game::Level_Manger* m = game::Level_Manger::instance.get();
    return m ? m->PlayerTank.get() : nullptr;
}

void pushButton(const ScriptEvent& e)
{
    const tf::Ref<tf::GameObject> obj = tf::GameObject::find(e.name);
    tf::Button* button = obj ? obj->getComponent<tf::Button>().get() : nullptr;
    if (!button) {
        std::cerr << "treadfall: script line " << e.line << ": no active button '" << e.name
                  << "'\n";
        return;
    }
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

void apply(const ScriptEvent& e, HeldInput& held)
{
    switch (e.action) {
    case ScriptAction::Joystick:
        held.steering = e.x;
        held.throttle = e.y;
        break;
    case ScriptAction::Turret:
        held.turretRate = e.x;
        break;
    default:
        pushButton(e);
        break;
    }
}

// The player's controls take the held inputs before each frame.
void feed(const HeldInput& held, float dt)
{
    tf::GameObject* tank = playerTank();
    if (!tank || !tank->activeInHierarchy()) {
        return;
    }
    if (tf::Ref<tf::TankController> drive = tank->getComponent<tf::TankController>()) {
        drive->setInput(held.throttle, held.steering);
    }
    if (held.turretRate != 0) {
        if (tf::Ref<tf::TankGun> gun = tank->getComponentInChildren<tf::TankGun>()) {
            gun->aim(held.turretRate * dt * tf::Time::timeScale(), 0);
        }
    }
}

} // namespace

bool loadBattleScript(const std::string& path, std::vector<ScriptEvent>& out)
{
    std::ifstream in(path);
    if (!in) {
        std::cerr << "treadfall: cannot read the script " << path << '\n';
        return false;
    }
    try {
        out = parseBattleScript(in);
    } catch (const ScriptError& e) {
        std::cerr << "treadfall: script " << path << ": " << e.what() << '\n';
        return false;
    }
    return true;
}

int runBattleScript(tf::Engine& engine, const tf::AppOptions& options,
                    const std::vector<ScriptEvent>& script)
{
    const double dt = options.fixedDt > 0 ? options.fixedDt : 1.0 / 60.0;
    const float end = script.empty() ? 1.0f : script.back().time + 1.0f;
    HeldInput held;
    std::size_t next = 0;
    // The script's clock is the game's, except that frames the game stands still in (a pause
    // panel) count at their frame length: else a script that pauses could never reach the
    // event that resumes, nor its end.
    double stoppedFor = 0;
    const auto scriptTime = [&] { return tf::Time::timeAsDouble() + stoppedFor; };
    tf::HeadlessPacer pacer(dt, !options.fast);
    while (!tf::runShouldStop(options)) {
        if (!options.maxTime && options.frames == 0 && scriptTime() >= end) {
            break;
        }
        while (next < script.size() && script[next].time <= scriptTime() + 1e-5) {
            apply(script[next++], held);
        }
        feed(held, dt);
        const double before = tf::Time::timeAsDouble();
        engine.step(dt);
        if (tf::Time::timeAsDouble() == before) {
            stoppedFor += dt;
        }
        pacer.afterFrame();
    }
    return 0;
}

} // namespace tools
