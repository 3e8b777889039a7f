/*
 * Hands web addresses and local files to the desktop's xdg-open, judges reachability from the
 * network interfaces, and passes the keep-awake wish to a hook. openURL checks the address first,
 * while openFile takes its path as given; both record the request and go on to spawnOpener only
 * while launchUrls_ is on. The state is static and shared by the whole process; reset() puts back
 * defaults but leaves launchUrls_ and the hook as they are.
 */
#include "platform/core/Application.h"

#include <cctype>
#include <thread>

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/core/EngineLog.h"

extern char** environ;

namespace tf {

namespace {

bool hasAllowedScheme(const std::string& url)
{
    auto starts = [&](const char* prefix) { return url.rfind(prefix, 0) == 0; };
    if (!(starts("http://") || starts("https://") || starts("mailto:"))) {
        return false;
    }
    for (unsigned char c : url) {
        if (std::iscntrl(c) || c == ' ') {
            return false;
        }
    }
    return true;
}

// Hands target to the desktop's opener as one argument (no shell, whatever it contains) and
// reaps the opener whenever it ends, so it never lingers as a zombie.
bool spawnOpener(const std::string& target, const std::string& failure)
{
    pid_t pid = 0;
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(target.c_str()), nullptr};
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        EngineLog::write(failure);
        return false;
    }
    // waitpid blocks until the opener exits, so it runs on a detached thread that holds its own
    // copy of pid.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

} // namespace

bool Application::openURL(const std::string& url)
{
    if (!hasAllowedScheme(url)) {
        EngineLog::write("[app] refused to open '" + url + "': not an http(s) or mailto address");
        return false;
    }
    openedUrls_.push_back(url);
    if (!launchUrls_) {
        return true;
    }
    return spawnOpener(url, "[app] could not start xdg-open for " + url);
}

bool Application::openFile(const std::string& path)
{
    openedUrls_.push_back("file://" + path);
    if (!launchUrls_) {
        EngineLog::write("[app] not opening " + path + " in a run without a desktop");
        return false;
    }
    return spawnOpener(path, "[app] no desktop opener (xdg-open) for " + path);
}

Application::Reachability Application::internetReachability()
{
    // Tested before forceOnline_, so offline wins when both are set.
    if (forceOffline_) {
        return Reachability::NotReachable;
    }
    if (forceOnline_) {
        return Reachability::ReachableViaLocalAreaNetwork;
    }
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return Reachability::NotReachable;
    }
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        const bool running = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
        const bool loopback = a->ifa_flags & IFF_LOOPBACK;
        // An interface without an address has a null ifa_addr, which must be tested before its
        // family is read.
        const bool ip = a->ifa_addr &&
                        (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6);
        up = running && !loopback && ip;
    }
    freeifaddrs(list);
    return up ? Reachability::ReachableViaLocalAreaNetwork : Reachability::NotReachable;
}

void Application::setKeepScreenAwake(bool keep)
{
    keepScreenAwake_ = keep;
    if (keepScreenAwakeHook_) {
        keepScreenAwakeHook_(keep);
    }
}

void Application::reset()
{
    quitRequested_ = false;
    forceOffline_ = false;
    keepScreenAwake_ = false;
    frameRateCap_ = 60;
    openedUrls_.clear();
    forceOnline_ = false;
}

} // namespace tf
