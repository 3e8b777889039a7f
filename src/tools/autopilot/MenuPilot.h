#pragma once

#include <string>

#include "platform/core/Component.h"

namespace tf {
class Engine;
} // namespace tf

namespace tools {

// Drives the front end from the splash to one level as a player would: it touches only buttons
// a finger could reach on what is drawn (the daily gift is claimed, the play button, the tank
// on show chosen, then the campaign mode and level, or the arcade). Each step waits a moment,
// as a reader of the screen would. Once the level is loading it is done; the battle
// autopilot plays on. A level that cannot be reached (its mode or level still locked) ends
// the run with one line on stderr.
class MenuPilot final : public tf::Component {
public:
    // 1 to 50: that campaign level; arcadeLevel: the arcade from its first wave.
    explicit MenuPilot(int level) : level_(level) {}

    static constexpr int arcadeLevel = 51;
    // Real seconds between two touches.
    float tapDelay = 0.6f;

    void update() override;

    bool done() const { return done_; }

private:
    bool step();
    bool tapNow(const std::string& name);
    void fail(const std::string& why);

    int level_;
    float nextTapAt_ = 0;
    bool menuSeen_ = false;
    bool done_ = false;
    int triesOnPanel_ = 0;
    std::string lastPanel_;
};

// Puts the menu pilot on a persistent object, to drive from the next frame on.
void installMenuPilot(tf::Engine& engine, int level);

} // namespace tools
