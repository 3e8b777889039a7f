#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

// The analytics event service: events are bare names. On the desktop they are appended to a
// JSON Lines file (one {"time": ISO 8601 UTC, "event"} object per line) and kept for tests.
// Logging never fails the caller: a file that cannot be written is reported once and skipped.
class AnalyticsService {
public:
    static void logEvent(std::string_view name);

    // Starts appending to path; an empty path only keeps events in memory.
    static bool openLog(const std::string& path);
    static void closeLog();
    static const std::vector<std::string>& events() { return events_; }
    static void reset();

private:
    inline static std::vector<std::string> events_;
    inline static std::FILE* file_ = nullptr;
    inline static bool reportedFailure_ = false;
};

} // namespace tf
