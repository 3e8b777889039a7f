#pragma once

#include <functional>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace tf {

struct WindowOptions {
    std::string title = "Treadfall";
    int width = 1280;
    int height = 720;
    bool hidden = false; // for offscreen rendering (headless screenshots)
    bool vsync = true;
    bool gles = false; // OpenGL ES 3.0, as on phones, instead of 3.3 core
};

// The SDL2 window with its OpenGL 3.3 core (or ES 3.0) context. Resizable; F11 toggles full screen.
// Every SDL event is handed to the event handler, after the window has seen it.
class Window {
public:
    using EventHandler = std::function<void(const SDL_Event&)>;

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window and makes its context current. Without an X display (or when the
    // display refuses), a hidden window falls back to SDL's offscreen driver. On failure
    // returns false with one line in error.
    bool open(const WindowOptions& options, std::string& error);
    bool isOpen() const { return window_ != nullptr; }

    void setEventHandler(EventHandler handler) { handler_ = std::move(handler); }
    // Drains SDL's queue; a quit event (closing the window) sets quitRequested().
    void pollEvents();
    bool quitRequested() const { return quit_; }

    void swap();
    void toggleFullScreen();
    bool vsync() const { return vsync_; }
    // Waits for the display at each swap, or not; false when the driver refuses it.
    bool setVsync(bool on);
    int drawableWidth() const { return width_; }
    int drawableHeight() const { return height_; }
    // The OpenGL version string of the context.
    std::string glVersion() const;

private:
    bool tryOpen(const WindowOptions& options, std::string& error);
    void close();
    void refreshSize();
    void handle(const SDL_Event& e);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    EventHandler handler_;
    bool quit_ = false;
    bool vsync_ = false;
    bool videoInit_ = false;
    int width_ = 0;
    int height_ = 0;
};

} // namespace tf
