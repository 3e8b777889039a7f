#if TF_HAVE_RENDER

#include <chrono>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include "app/DemoScene.h"
#include "game/data/GameData.h"
#include "game/scenes/GamePlayScene.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineLog.h"
#include "platform/core/StaticReset.h"
#include "platform/input/Input.h"
#include "platform/render/gl/RenderTarget.h"
#include "platform/render/gl/Renderer.h"
#include "platform/render/gl/Window.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiSystem.h"

#include "ProgramTiming.h"

namespace {

bool haveDisplay()
{
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

// One engine step and one drawn frame of the demo scene at 1280 x 720, finished on the GPU
// (Mesa's llvmpipe here). Under an X server the frame goes to a window; without one, to an
// offscreen image through SDL's offscreen driver.
void BM_Render_DemoFrame(benchmark::State& state)
{
    tf::Window window;
    tf::WindowOptions wo;
    wo.hidden = !haveDisplay();
    wo.vsync = false;
    std::string error;
    if (!window.open(wo, error)) {
        state.SkipWithError(("no display to draw on: " + error).c_str());
        return;
    }
    tf::Renderer renderer;
    tf::RenderTarget offscreen;
    if (!renderer.init(error) || (wo.hidden && !offscreen.resize(1280, 720))) {
        state.SkipWithError(("renderer did not start: " + error).c_str());
        return;
    }
    const unsigned fbo = wo.hidden ? offscreen.framebuffer() : 0;
    tf::Engine engine;
    engine.registerScene(0, "Demo", tf::buildDemoScene);
    engine.loadScene(0);
    engine.step(0);
    tf::Input::setWindowSize(1280, 720);
    renderer.setOverlayHook([](tf::DrawList2D& list) {
        tf::UiSystem::get().collect(list, list.screenWidth, list.screenHeight);
    });
    // Shaders are compiled on first use; that belongs to the first-frame benchmark.
    for (int i = 0; i < 3; ++i) {
        renderer.render(fbo, 1280, 720);
        glFinish();
    }
    for (auto _ : state) {
        engine.step(1.0f / 60.0f);
        renderer.render(fbo, 1280, 720);
        if (!wo.hidden) {
            window.swap();
        }
        glFinish();
    }
    state.counters["draws"] = renderer.stats().drawCalls;
    state.counters["particles"] = renderer.stats().particles;
}
BENCHMARK(BM_Render_DemoFrame)->Unit(benchmark::kMillisecond);

// One drawn frame of a real battle (level 60: the arcade arena with ten enemies) at 1280 x 720
// into an offscreen image, at the quality given as the argument (0 low, 1 medium, 2 high):
// shadow pass, the chase view, the minimap, particles and the HUD, finished on the GPU. The
// engine steps between frames untimed, so the figure is the renderer's alone.
void BM_Render_BattleFrame(benchmark::State& state)
{
    tf::StaticReset::resetAll();
    tf::EngineLog::setEcho(false);
    tf::Prefs::installInMemory();
    tf::Prefs::setInt("OpenedLevel", 60);
    tf::Prefs::setInt("Tank", 0);
    const std::shared_ptr<const game::GameData> data = game::battleData();
    if (!data) {
        state.SkipWithError("battle data did not load");
        return;
    }
    tf::Window window;
    tf::WindowOptions wo;
    wo.hidden = true;
    wo.vsync = false;
    std::string error;
    tf::Renderer renderer;
    tf::RenderTarget offscreen;
    if (!window.open(wo, error) || !renderer.init(error) || !offscreen.resize(1280, 720)) {
        state.SkipWithError(("no GL context to draw on: " + error).c_str());
        return;
    }
    std::ostringstream log;
    renderer.setQuality(tf::RenderQuality::forLevel(static_cast<tf::QualityLevel>(state.range(0))),
                        log);
    tf::Engine engine;
    engine.registerScene(game::kGamePlaySceneIndex, game::kGamePlaySceneName,
                         [&data](tf::Scene& scene) { game::buildGamePlayScene(scene, *data); });
    engine.loadScene(game::kGamePlaySceneIndex);
    tf::Input::setWindowSize(1280, 720);
    renderer.setOverlayHook([](tf::DrawList2D& list) {
        tf::UiSystem::get().collect(list, list.screenWidth, list.screenHeight);
    });
    // Past the level's opening, with the enemies closing in.
    for (int i = 0; i < 240; ++i) {
        engine.step(1.0f / 60.0f);
    }
    renderer.render(offscreen.framebuffer(), 1280, 720);
    glFinish();
    for (auto _ : state) {
        state.PauseTiming();
        engine.step(1.0f / 60.0f);
        state.ResumeTiming();
        renderer.render(offscreen.framebuffer(), 1280, 720);
        glFinish();
    }
    state.counters["draws"] = renderer.stats().drawCalls;
    state.counters["casters"] = renderer.stats().shadowCasters;
    state.counters["triangles"] = renderer.stats().triangles;
}
BENCHMARK(BM_Render_BattleFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// From starting the program to its first frame drawn (it exits right after that frame):
// process start, engine, scene build, window, GL context, shader compilation, one frame.
void BM_Render_FirstFrame(benchmark::State& state)
{
    bench::timeProgramRuns(state, {"--frames", "1", "--prefs", ":memory:", "--demo", "scene"});
}
BENCHMARK(BM_Render_FirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

#endif
