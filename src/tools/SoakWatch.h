#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace tf {
class Engine;
} // namespace tf

namespace tools {

// The long-run watch of --soak: every half second of game time it looks for positions that
// are not numbers, bodies fallen far below the ground and navigation agents that have not
// moved for ten seconds on their way somewhere, and names each once on stderr. It keeps the
// autopilot playing: a level that has ended without the autopilot going on, or that runs
// too long to be won, is swapped for another one the autopilot wins. Its summary line
// closes the run.
class SoakWatch final : public tf::Component {
public:
    static void install(tf::Engine& engine);

    void update() override;
    void onDestroy() override;

private:
    struct AgentTrack {
        tf::Vec3 at{0};
        double since = 0;
        bool reported = false;
    };

    void inspect();
    void keepPlaying();
    // Names a problem of one object once; true the first time.
    bool report(std::uint64_t id, const char* what, const std::string& name);

    double nextCheck_ = 0;
    double levelSince_ = 0;
    double endedSince_ = -1;
    std::uint64_t controller_ = 0;
    int levels_ = 0;
    int swaps_ = 0;
    int nanCount_ = 0;
    int belowCount_ = 0;
    int stuckCount_ = 0;
    std::map<std::uint64_t, AgentTrack> agents_;
    std::set<std::uint64_t> reported_;
};

} // namespace tools
