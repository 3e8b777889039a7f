#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tf {

// Where a frame's time goes. Everything the engine steps that is not physics or navigation is
// game; the autopilot and the renderer mark their own work.
enum class FramePhase { Physics, Navigation, Game, Autopilot, Render, Swap };
inline constexpr std::size_t kFramePhaseCount = 6;

// Time and heap allocations of one frame, per phase.
struct FrameSample {
    std::array<double, kFramePhaseCount> microseconds{};
    std::array<std::uint64_t, kFramePhaseCount> allocations{};

    double us(FramePhase p) const { return microseconds[static_cast<std::size_t>(p)]; }
    std::uint64_t allocs(FramePhase p) const { return allocations[static_cast<std::size_t>(p)]; }
};

// Splits the frames of the main thread by phase while switched on (off, it costs one test per
// scope). A runtime brackets each frame with beginFrame() and endFrame(); time between them
// outside any scope is game time.
class FrameProfile {
public:
    static void setEnabled(bool on) { enabled_ = on; }
    static bool enabled() { return enabled_; }

    static void beginFrame();
    // The finished frame's figures.
    static const FrameSample& endFrame();

    // Charges time and allocations to phase until it ends, then to the phase it interrupted.
    // A scope of the phase already running reads no clock.
    class Scope {
    public:
        explicit Scope(FramePhase phase) : on_(enabled_ && inFrame_ && phase != current_)
        {
            if (on_) {
                previous_ = switchTo(phase);
            }
        }
        ~Scope()
        {
            if (on_) {
                switchTo(previous_);
            }
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        bool on_;
        FramePhase previous_ = FramePhase::Game;
    };

private:
    // Charges what passed since the last switch to the running phase; returns that phase.
    static FramePhase switchTo(FramePhase next);

    inline static bool enabled_ = false;
    inline static bool inFrame_ = false;
    inline static FramePhase current_ = FramePhase::Game;
};

} // namespace tf
