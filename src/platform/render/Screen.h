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

private:
    inline static int width_ = 1280;
    inline static int height_ = 720;
    inline static bool fullScreen_ = false;
};

} // namespace tf
