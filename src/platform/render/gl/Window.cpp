/*
 * Owns the SDL window and its GL context, and passes window state on to Screen and Application.
 * open() makes one or two attempts through tryOpen(), each of which starts from a closed state and
 * undoes itself on failure. After that pollEvents() feeds every event first to the window's own
 * handling and then to the optional handler, and swap() shows the finished frame. Size and
 * full-screen state reach Screen through refreshSize().
 */
#include "platform/render/gl/Window.h"

#include <cstdlib>

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/core/Application.h"
#include "platform/render/Screen.h"

namespace tf {

Window::~Window()
{
    close();
}

void Window::close()
{
    // The hook calls SDL's video functions, so it is removed before they shut down. The context
    // goes before its window, and the window before the video subsystem. Each step checks its own
    // state, so a half-opened window can be closed and a second call does nothing more.
    Application::setKeepScreenAwakeHook({});
    if (context_) {
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (videoInit_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoInit_ = false;
    }
}

bool Window::open(const WindowOptions& options, std::string& error)
{
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    const bool noDisplay = (!display || !*display) && (!wayland || !*wayland);
    if (options.hidden && noDisplay) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (tryOpen(options, error)) {
        return true;
    }
    // A visible window gets no second try, since offscreen it could not be seen. Without a display
    // the offscreen driver has already been tried.
    if (!options.hidden || noDisplay) {
        return false;
    }
    // The display may refuse a GL context; a hidden window can live on SDL's EGL driver.
    const std::string first = error;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (tryOpen(options, error)) {
        return true;
    }
    // Both messages are kept, because the first tells why the real display failed.
    error = first + "; offscreen driver: " + error;
    return false;
}

bool Window::tryOpen(const WindowOptions& options, std::string& error)
{
    close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    videoInit_ = true;
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, options.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        options.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    if (options.hidden) {
        flags |= SDL_WINDOW_HIDDEN;
    }
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window_) {
        // The SDL error is read before close(), whose own SDL calls could replace it.
        error = std::string("cannot open a window: ") + SDL_GetError();
        close();
        return false;
    }
    float dpi = 0;
    // If the query fails, Screen keeps the value it had.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) == 0) {
        Screen::setDpi(dpi);
    }
    const char* wanted = options.gles ? "OpenGL ES 3.0" : "OpenGL 3.3";
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("cannot create an ") + wanted + " context: " + SDL_GetError();
        close();
        return false;
    }
    // epoxy gives the version as major * 10 + minor, so 3.1 is 31 and fails the desktop minimum of
    // 33. The second test rejects a context of the wrong kind, such as desktop GL when GLES was
    // asked for. glVersion() needs the context, so it runs before close().
    if (epoxy_gl_version() < (options.gles ? 30 : 33) || epoxy_is_desktop_gl() == options.gles) {
        error = std::string(wanted) + " is needed, the driver offers " + glVersion();
        close();
        return false;
    }
    // The swap interval belongs to the current context, so it can be set only now. vsync_ holds
    // what the driver accepted, not what was asked.
    vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync_) {
        SDL_GL_SetSwapInterval(0);
    }
    // Captures nothing, so the hook does not depend on this object's address.
    Application::setKeepScreenAwakeHook([](bool keep) {
        if (keep) {
            SDL_DisableScreenSaver();
        } else {
            SDL_EnableScreenSaver();
        }
    });
    refreshSize();
    return true;
}

// Returns whether the wish was met: false when there is no window or the driver refuses vsync.
bool Window::setVsync(bool on)
{
    if (!window_) {
        return false;
    }
    vsync_ = on && SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync_) {
        SDL_GL_SetSwapInterval(0);
    }
    return vsync_ == on;
}

std::string Window::glVersion() const
{
    const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return v ? v : "unknown";
}

void Window::refreshSize()
{
    if (!window_) {
        return;
    }
    // Asks for pixels, which can be more than the window's own units on a high-density display.
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    Screen::setSize(width_, height_);
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit, so the test holds for both kinds of full
    // screen.
    Screen::setFullScreen((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0);
}

void Window::toggleFullScreen()
{
    if (!window_) {
        return;
    }
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Updates Screen at once instead of waiting for the resize event.
    refreshSize();
}

void Window::handle(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_KEYDOWN:
        // Key repeats are ignored, or holding F11 would flip the mode back and forth.
        if (e.key.keysym.sym == SDLK_F11 && e.key.repeat == 0) {
            toggleFullScreen();
        }
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_RESIZED) {
            refreshSize();
        }
        break;
    default:
        break;
    }
}

void Window::pollEvents()
{
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Runs before the handler, so on a resize the handler already finds the new size in
        // Screen.
        handle(e);
        if (handler_) {
            handler_(e);
        }
    }
}

void Window::swap()
{
    if (window_) {
        SDL_GL_SwapWindow(window_);
    }
}

} // namespace tf
