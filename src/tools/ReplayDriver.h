#pragma once

#include "platform/core/Component.h"

namespace tf {
class Engine;
struct AppOptions;
} // namespace tf

namespace tools {

// Stands where the autopilot stood in a recorded run and gives the battle, during each frame's
// updates, the inputs the autopilot gave in that frame.
class ReplayDriver final : public tf::Component {
public:
    // Created at the moment the autopilot would be, so it updates in the autopilot's turn.
    static void install(tf::Engine& engine);

    void update() override;
};

// Runs a replay's frames headless, giving each frame the inputs recorded before it.
int runReplay(tf::Engine& engine, const tf::AppOptions& options);

} // namespace tools
