#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tf {

// The host application: quitting, opening addresses, network reachability, screen awake.
class Application {
public:
    enum class Reachability { NotReachable, ReachableViaLocalAreaNetwork };

    static void quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }

    // Opens an http(s) or mailto address with the desktop's handler; anything else is refused
    // (false), so text from outside cannot start a program. Every request is recorded.
    static bool openURL(const std::string& url);
    static const std::vector<std::string>& openedURLs() { return openedUrls_; }
    // Tests and headless runs record addresses without launching anything.
    static void setLaunchURLs(bool launch) { launchUrls_ = launch; }

    // From the host's network interfaces: reachable when any non-loopback interface is up
    // with an address. forceOffline (the --offline option) overrides it.
    static Reachability internetReachability();
    static void setForceOffline(bool offline) { forceOffline_ = offline; }
    // Tests: reachable whatever the interfaces say (forceOffline still wins).
    static void setForceOnline(bool online) { forceOnline_ = online; }

    // Opens a local file with the desktop's opener (xdg-open) when launching is on; recorded
    // as a file:// address either way. False when nothing was started.
    static bool openFile(const std::string& path);

    // Keeps the display from dimming while the game runs; the window layer installs the hook.
    static void setKeepScreenAwake(bool keep);
    static bool keepScreenAwake() { return keepScreenAwake_; }
    static void setKeepScreenAwakeHook(std::function<void(bool)> hook)
    {
        keepScreenAwakeHook_ = std::move(hook);
    }

    // Frames a second the windowed loop holds to: 30 or 60, or 0 for as fast as the GPU goes
    // (no vsync). Read every frame, so a change applies at once.
    static int frameRateCap() { return frameRateCap_; }
    static void setFrameRateCap(int fps) { frameRateCap_ = fps < 0 ? 0 : fps; }

    static void reset();

private:
    inline static bool quitRequested_ = false;
    inline static bool forceOffline_ = false;
    inline static bool forceOnline_ = false;
    inline static bool launchUrls_ = true;
    inline static bool keepScreenAwake_ = false;
    inline static int frameRateCap_ = 60;
    inline static std::vector<std::string> openedUrls_;
    inline static std::function<void(bool)> keepScreenAwakeHook_;
};

} // namespace tf
