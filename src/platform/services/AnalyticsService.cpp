/*
 * Records event names in memory and, while a log file is open, appends each as one JSON line.
 * openLog() and closeLog() switch the file part on and off, and reset() also forgets the events
 * and the failure already reported.
 */
#include "platform/services/AnalyticsService.h"

#include <ctime>
#include <iostream>

#include <nlohmann/json.hpp>

namespace tf {

namespace {

std::string utcNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

} // namespace

void AnalyticsService::logEvent(std::string_view name)
{
    // Kept before the file is looked at, so events() has the name even when the write fails.
    events_.emplace_back(name);
    if (!file_) {
        return;
    }
    const nlohmann::json line = {{"time", utcNow()}, {"event", name}};
    const std::string text = line.dump() + "\n";
    // Flushed per event, so a line doesn't sit in the stdio buffer if the game crashes later.
    if (std::fputs(text.c_str(), file_) < 0 || std::fflush(file_) != 0) {
        if (!reportedFailure_) {
            std::cerr << "treadfall: analytics log could not be written; events are dropped\n";
            reportedFailure_ = true;
        }
    }
}

bool AnalyticsService::openLog(const std::string& path)
{
    // Closed first, so an empty path or a failed open leaves no file in use.
    closeLog();
    if (path.empty()) {
        return true;
    }
    // Append mode keeps the lines of earlier runs.
    file_ = std::fopen(path.c_str(), "a");
    if (!file_) {
        std::cerr << "treadfall: cannot open the analytics log " << path
                  << "; events are kept in memory only\n";
        return false;
    }
    return true;
}

void AnalyticsService::closeLog()
{
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

void AnalyticsService::reset()
{
    closeLog();
    events_.clear();
    reportedFailure_ = false;
}

} // namespace tf
