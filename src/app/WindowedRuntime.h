#pragma once

#include <functional>

namespace tf {

class Engine;
struct AppOptions;

// What a windowed loop calls besides stepping: before each frame of dt seconds it steps, and
// to ask whether the run is over (a played script's end). Either may be empty.
struct FrameHooks {
    std::function<void(double dt)> beforeStep;
    std::function<bool()> finished;
};

// Runs frames in an SDL window with OpenGL drawing until the window closes, a quit request, a
// signal, --frames or --max-time; paced by vsync, or by sleeping to about 60 frames a second.
// With --screenshot, the last frame drawn is written as a PNG. Returns the exit code.
int runWindowed(Engine& engine, const AppOptions& options, const FrameHooks& hooks = {});

// --headless with --screenshot: the same frames drawn into an offscreen image (1280 x 720 unless
// --size) of a hidden window (SDL's offscreen driver when there is no display), at the fixed frame
// length and without pacing.
int runOffscreen(Engine& engine, const AppOptions& options, const FrameHooks& hooks = {});

} // namespace tf
