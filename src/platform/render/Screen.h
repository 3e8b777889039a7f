#pragma once

namespace tf {

// Size in pixels of what the game draws to: the window's drawable area, or the offscreen
// target of a headless screenshot. Headless runs keep the reference 1280 x 720.
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static bool fullScreen() { return fullScreen_; }
    // The window layer keeps these current.
    static void setSize(int width, int height);
    static void setFullScreen(bool full) { fullScreen_ = full; }
    // The display's density in dots per inch as the system reports it; 0 when unknown (no
    // window, or a system that does not say). setDpi(0) resets it.
    static float dpi() { return dpi_; }
    static void setDpi(float dpi) { dpi_ = dpi > 0 ? dpi : 0; }

private:
    inline static int width_ = 1280;
    inline static int height_ = 720;
    inline static bool fullScreen_ = false;
    inline static float dpi_ = 0;
};

} // namespace tf
