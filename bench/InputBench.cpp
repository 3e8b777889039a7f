#include <optional>

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include "game/settings/ControlBindings.h"
#include "platform/core/Engine.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/store/Prefs.h"
#include "support/VirtualPad.h"

namespace {

// A battle frame's input work: the poll of events and pads at frame start, every battle action
// read the way the tank, the HUD keys and the pause read them, the sticks, and the frame's end.
// Argument 1: with a pad in and a rebinding applied; 0: keys only, the default bindings (what
// the pad and the rebinding add is the difference).
void BM_Input_BattleFrame(benchmark::State& state)
{
    tf::Engine engine;
    tf::Prefs::installInMemory();
    const bool withPad = state.range(0) != 0;
    std::optional<tf::test::VirtualPad> pad;
    if (withPad) {
        pad.emplace();
        if (!pad->plugged()) {
            state.SkipWithError("no virtual joystick driver");
            return;
        }
    }
    game::ControlBindings::load();
    if (withPad) {
        game::ControlBindings::setKey("Fire", game::BindingSlot::Key, SDLK_j);
        game::ControlBindings::setPad("Fire", tf::PadButton::A);
    }
    int frame = 0;
    for (auto _ : state) {
        if (pad) {
            ++frame;
            pad->setAxis(tf::PadAxis::LeftY, -0.6f);
            pad->setAxis(tf::PadAxis::RightX, frame % 2 ? 0.27f : 0.37f);
            pad->setButton(tf::PadButton::A, frame % 8 == 0);
        }
        SDL_PumpEvents();
        for (SDL_Event e; SDL_PollEvent(&e);) {
            tf::Input::handleEvent(e);
        }
        tf::Input::beginFrame();
        int held = 0;
        for (int reader = 0; reader < 2; ++reader) {
            for (const game::ControlAction& a : game::ControlBindings::actions()) {
                held += tf::Input::getAction(a.action) + tf::Input::getActionDown(a.action) +
                        tf::Input::getActionUp(a.action);
            }
        }
        const tf::Vec2 drive = tf::Gamepad::leftStick() + tf::Gamepad::rightStick();
        benchmark::DoNotOptimize(held);
        benchmark::DoNotOptimize(drive);
        tf::Input::endFrame();
    }
    state.counters["pads"] = tf::Gamepad::count();
}
BENCHMARK(BM_Input_BattleFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
