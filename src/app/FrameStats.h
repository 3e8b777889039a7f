#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace tf {

// The figures of each frame of a run (--frame-stats): one line per frame in a file, and the
// 50th, 95th and 99th percentiles of every column printed when the run ends.
class FrameStats {
public:
    FrameStats() = default;
    ~FrameStats();
    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;

    // Opens the file and writes its header line; false with the reason.
    bool open(const std::string& path, std::string& why);

    // Brackets one frame of a runtime's loop (the engine's step, then drawing and the swap).
    void beginFrame();
    void endFrame();

    // The percentiles of each column and how fast game time ran against the frames' time.
    void printSummary(std::FILE* out) const;

    // The run's log while one is open, so each runtime's loop reaches it; nullptr otherwise.
    inline static FrameStats* active = nullptr;

private:
    struct Row {
        std::int64_t frame = 0;
        float physicsUs = 0, navigationUs = 0, gameUs = 0, autopilotUs = 0;
        float renderUs = 0, swapUs = 0;
        std::uint32_t allocations = 0, autopilotAllocations = 0, renderAllocations = 0;
        float gameSeconds = 0;
        float cpuUs = 0; // the main thread's processor time over the frame
    };

    std::FILE* file_ = nullptr;
    double cpuAtBegin_ = 0;
    std::vector<Row> rows_;
};

} // namespace tf
