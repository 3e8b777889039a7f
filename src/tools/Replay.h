#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tf {
struct AppOptions;
} // namespace tf

namespace tools {

// When a recorded input is applied: before the frame is stepped (a script, the player's
// devices) or during the frame's updates, where the autopilot acts.
enum class ReplayPhase { BeforeFrame, InUpdate };

// One input a driver gave the battle: a button ("press", "release", "click" by object name),
// the joystick ("drive" throttle, steering), the turret ("aim" yaw, pitch degrees; "drag"
// pointer delta on the turret area).
struct ReplayAction {
    std::int64_t frame = 0;
    ReplayPhase phase = ReplayPhase::BeforeFrame;
    std::string kind;
    float x = 0;
    float y = 0;
    std::string name;
};

// A run as a tape: its seed, frame length and starting store, every input its drivers gave
// and a hash of the state it ended in. --record writes one; --replay plays it back with no
// driver and checks that the run ends in the same state.
class Replay {
public:
    // Recording: the tape opens with the run's header (the store as it stands now).
    static bool startRecording(const tf::AppOptions& options);
    static bool recording() { return recording_; }
    // Called by the drivers as they act; the frame is taken from the engine's clock.
    static void note(ReplayPhase phase, const std::string& kind, float x, float y,
                     const std::string& name = {});
    // Writes the end line; false when the tape could not be written whole.
    static bool finishRecording();

    // Playback: reads the tape, installs its store and seed; nothing on disk is touched.
    static bool startPlayback(const std::string& path, tf::AppOptions& options);
    static bool playingBack() { return playing_; }
    // Whether the recorded run had the autopilot (its inputs then come during updates).
    static bool recordedWithDriver() { return recordedDriver_; }
    static double frameLength() { return dt_; }
    static std::int64_t recordedFrames() { return recordedFrames_; }
    // Applies the recorded inputs of this phase for the frame about to run or running.
    static void apply(ReplayPhase phase);
    // Prints the end state's hash beside the recorded one; 0 when they match, else 1.
    static int finishPlayback();

    // A hash of what the run ended in: clock, level flags, the player's tank, the enemy
    // slots and every stored key.
    static std::uint64_t endStateHash();

private:
    inline static bool recording_ = false;
    inline static bool playing_ = false;
    inline static bool recordedDriver_ = false;
    inline static double dt_ = 1.0 / 60.0;
    inline static std::int64_t recordedFrames_ = 0;
    inline static std::uint64_t recordedHash_ = 0;
    inline static std::string path_;
    inline static std::vector<ReplayAction> actions_;
    inline static std::size_t next_ = 0;
};

} // namespace tools
