#if TF_HAVE_RENDER

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/DemoScene.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/gl/RenderTarget.h"
#include "platform/render/gl/Renderer.h"
#include "platform/render/gl/Window.h"
#include "platform/ui/UiSystem.h"

extern char** environ;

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

// From starting the program to its first frame drawn (it exits right after that frame):
// process start, engine, scene build, window, GL context, shader compilation, one frame.
void BM_Render_FirstFrame(benchmark::State& state)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        env.emplace_back(*e);
    }
    if (!haveDisplay()) {
        env.emplace_back("SDL_VIDEODRIVER=offscreen");
    }
    std::vector<char*> envp;
    for (std::string& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    std::string exe = TF_TREADFALL_EXE;
    std::string frames = "--frames", one = "1", prefs = "--prefs", memory = ":memory:";
    std::string demo = "--demo", scene = "scene";
    char* argv[] = {exe.data(),    frames.data(), one.data(),   prefs.data(),
                    memory.data(), demo.data(),   scene.data(), nullptr};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
            state.SkipWithError("cannot start " TF_TREADFALL_EXE);
            return;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        const auto end = std::chrono::steady_clock::now();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("treadfall --frames 1 failed (no display?)");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(BM_Render_FirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

#endif
