#pragma once

#include <cstdint>

namespace tf {

// The engine's clocks. Game time advances by deltaTime (real frame length capped at 1/3 s,
// times timeScale); real time ignores the time scale. Inside fixedUpdate and physics events,
// deltaTime is the fixed step.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime() { return static_cast<float>(unscaledDelta_); }
    static float fixedDeltaTime() { return fixedDelta_; }
    static void setFixedDeltaTime(float dt) { fixedDelta_ = dt; }
    static float timeScale() { return timeScale_; }
    static void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    // Game seconds since the engine started.
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float unscaledTime() { return static_cast<float>(realtime_); }
    static float realtimeSinceStartup() { return static_cast<float>(realtime_); }
    static double realtimeAsDouble() { return realtime_; }
    static float fixedTime() { return static_cast<float>(fixedTime_); }
    static std::int64_t frameCount() { return frameCount_; }
    static bool inFixedStep() { return inFixedStep_; }

    static constexpr float maximumDeltaTime = 1.0f / 3.0f;
    // A frame the platform reports as zero, negative or not a number lasts this long: time
    // still moves, so no wait can end before its time has passed.
    static constexpr double minimumDeltaTime = 1e-4;
    // How far short of its length a wait may be and still end: far below any frame, far
    // above what summing frame lengths in double precision loses over a day of play.
    static constexpr double waitTolerance = 1e-6;

private:
    friend class Engine;
    static void reset();

    inline static double time_ = 0;
    inline static double realtime_ = 0;
    inline static double fixedTime_ = 0;
    inline static double unscaledDelta_ = 0;
    inline static double delta_ = 0;
    inline static float timeScale_ = 1;
    inline static float fixedDelta_ = 0.02f;
    inline static std::int64_t frameCount_ = 0;
    inline static bool inFixedStep_ = false;
};

} // namespace tf
