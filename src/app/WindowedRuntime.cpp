#include "app/WindowedRuntime.h"

#include <chrono>
#include <functional>
#include <iostream>
#include <thread>

#include <SDL.h>

#include "app/AppOptions.h"
#include "app/GraphicsSetting.h"
#include "app/HeadlessRuntime.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/FrameProfile.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Screen.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/gl/RenderTarget.h"
#include "platform/render/gl/Renderer.h"
#include "platform/render/gl/Window.h"
#include "platform/ui/UiSystem.h"

namespace tf {

namespace {

using Clock = std::chrono::steady_clock;

// The window and renderer of one run, wired to the engine's input and UI.
struct Display {
    Window window;
    Renderer renderer;
    RenderTarget offscreen;
    bool useOffscreen = false;
    int offscreenWidth = 1280;
    int offscreenHeight = 720;

    bool open(Engine& engine, const AppOptions& o, bool hidden, std::string& error)
    {
        WindowOptions wo;
        wo.hidden = hidden;
        wo.vsync = !hidden && !o.fast && !o.noVsync;
        wo.width = o.width;
        wo.height = o.height;
        if (!window.open(wo, error) || !renderer.init(error)) {
            return false;
        }
        renderer.setQuality(RenderQuality::forLevel(chooseQuality(o.quality, std::cerr)),
                            std::cerr);
        useOffscreen = hidden;
        ScreenCapture::setAvailable(true);
        offscreenWidth = o.width;
        offscreenHeight = o.height;
        if (hidden && !offscreen.resize(offscreenWidth, offscreenHeight)) {
            error = "cannot make an offscreen image";
            return false;
        }
        if (hidden) {
            Screen::setSize(offscreenWidth, offscreenHeight);
        }
        Input::setWindowSize(width(), height());
        window.setEventHandler([&engine](const SDL_Event& e) {
            Input::handleEvent(e);
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                engine.setApplicationFocus(true);
            } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                engine.setApplicationFocus(false);
            }
        });
        renderer.setOverlayHook([](DrawList2D& list) {
            UiSystem::get().collect(list, list.screenWidth, list.screenHeight);
        });
        return true;
    }
    unsigned framebuffer() const { return useOffscreen ? offscreen.framebuffer() : 0; }
    int width() const { return useOffscreen ? offscreenWidth : window.drawableWidth(); }
    int height() const { return useOffscreen ? offscreenHeight : window.drawableHeight(); }
    void draw()
    {
        const FrameProfile::Scope scope(FramePhase::Render);
        renderer.render(framebuffer(), width(), height());
    }
    void swap()
    {
        const FrameProfile::Scope scope(FramePhase::Swap);
        window.swap();
    }
};

int finish(Display& d, const AppOptions& o)
{
    if (o.screenshotPath.empty()) {
        return 0;
    }
    std::string error;
    if (!d.renderer.screenshot(d.framebuffer(), d.width(), d.height(), o.screenshotPath, error)) {
        std::cerr << "treadfall: " << error << "\n";
        return 1;
    }
    return 0;
}

// Sleeps to a steady schedule of Application::frameRateCap() frames a second, unless vsync
// already held the swap to a display as fast as the cap; an uncapped run does not wait.
class Pacer {
public:
    void afterSwap(Clock::duration swapTime, bool vsync)
    {
        const int cap = Application::frameRateCap();
        const auto now = Clock::now();
        if (cap <= 0) {
            next_ = now;
            return;
        }
        const auto period = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(1.0 / cap));
        next_ += period;
        // A vsync'd swap that waited paces a cap of 60 or more; a lower cap still sleeps.
        const bool displayPaces = vsync && cap >= 60 && swapTime > std::chrono::milliseconds(4);
        if (displayPaces || next_ < now - period) {
            next_ = now; // the display paces us, or we fell behind: do not catch up
            return;
        }
        if (now < next_) {
            std::this_thread::sleep_until(next_);
        }
    }

private:
    Clock::time_point next_ = Clock::now();
};

// The frame already stepped by the caller is drawn first, so --frames N draws N frames.
int loop(Engine& engine, Display& d, const AppOptions& o, bool paced, const FrameHooks& hooks,
         const std::function<void()>& afterFirstFrame = {})
{
    const double fixed = o.fixedDt > 0 ? o.fixedDt : 0;
    const double offscreenDt = fixed > 0 ? fixed : 1.0 / 60.0;
    Pacer pacer;
    int shownCap = -1;
    auto last = Clock::now();
    for (bool first = true;; first = false) {
        d.window.pollEvents();
        if (d.window.quitRequested()) {
            Application::quit();
        }
        beginFrame();
        if (!first) {
            const auto now = Clock::now();
            const double real = std::chrono::duration<double>(now - last).count();
            last = now;
            const double dt = d.useOffscreen ? offscreenDt : (fixed > 0 ? fixed : real);
            if (hooks.beforeStep) {
                hooks.beforeStep(dt);
            }
            engine.step(dt);
        }
        d.draw();
        // A picture the game asked for holds this frame, read before it is shown.
        ScreenCapture::serve([&d](const std::string& path, std::string& error) {
            return d.renderer.screenshot(d.framebuffer(), d.width(), d.height(), path, error);
        });
        if (runShouldStop(o) || (hooks.finished && hooks.finished())) {
            // The back buffer is read before it is shown.
            const int code = finish(d, o);
            d.swap();
            endFrame();
            return code;
        }
        // --quality holds for the run; otherwise the player's setting applies as it changes.
        if (const std::optional<QualityLevel> q = QualityRequest::take();
            q && !o.quality && *q != d.renderer.quality().level) {
            d.renderer.setQuality(RenderQuality::forLevel(*q), std::cerr);
        }
        if (!d.useOffscreen && Application::frameRateCap() != shownCap) {
            shownCap = Application::frameRateCap();
            d.window.setVsync(shownCap != 0); // uncapped frames do not wait for the display
        }
        const auto swapStart = Clock::now();
        d.swap();
        endFrame();
        if (first && afterFirstFrame) {
            afterFirstFrame();
        }
        if (paced) {
            pacer.afterSwap(Clock::now() - swapStart, d.window.vsync());
        }
    }
}

} // namespace

int runWindowed(Engine& engine, const AppOptions& o, const FrameHooks& hooks)
{
    Display d;
    std::string error;
    if (!d.open(engine, o, false, error)) {
        std::cerr << "treadfall: " << error << "\n";
        return 1;
    }
    return loop(engine, d, o, !o.fast, hooks, [] {
        // Opened once the first frame is up: probing the sound card takes a while. Without
        // one the audio stays silent and says so once in the engine log.
        AudioSystem::get().openDevice();
    });
}

int runOffscreen(Engine& engine, const AppOptions& o, const FrameHooks& hooks)
{
    Display d;
    std::string error;
    if (!d.open(engine, o, true, error)) {
        std::cerr << "treadfall: cannot draw the screenshot: " << error << "\n";
        return 1;
    }
    return loop(engine, d, o, false, hooks);
}

} // namespace tf
