/*
 * Checks the analytics log through its file, its list of events in memory and what it prints on
 * failure. The service is static, so its state outlives a test: each one resets it first, and
 * again at the end to leave nothing to the next.
 */
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "platform/services/AnalyticsService.h"

namespace tf {
namespace {

TEST(AnalyticsService, AppendsOneJsonObjectPerEventWithAnIsoUtcTime)
{
    // The process id keeps test runs going on at the same time out of each other's file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("treadfall-analytics-" + std::to_string(::getpid()) + ".jsonl");
    // Lines left by an earlier run would add to the count of 2 below.
    std::filesystem::remove(path);
    AnalyticsService::reset();
    ASSERT_TRUE(AnalyticsService::openLog(path.string()));
    AnalyticsService::logEvent("LevelStart12");
    AnalyticsService::logEvent("LevelFail12");
    // Closed before reading, so that both lines are in the file.
    AnalyticsService::closeLog();

    std::ifstream in(path);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "LevelStart12");
    EXPECT_EQ(lines[1]["event"], "LevelFail12");
    // Matches the whole string by shape only: a fraction of a second or an offset in place of Z
    // fails, but a month of 13 would pass.
    const std::regex iso(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}Z)");
    EXPECT_TRUE(std::regex_match(lines[0]["time"].get<std::string>(), iso)) << lines[0];
    std::filesystem::remove(path);
    AnalyticsService::reset();
}

TEST(AnalyticsService, AnUnwritableLogIsReportedAndEventsAreStillKept)
{
    AnalyticsService::reset();
    EXPECT_FALSE(AnalyticsService::openLog("/nonexistent-dir/analytics.jsonl"));
    AnalyticsService::logEvent("GetFireByAds");
    ASSERT_EQ(AnalyticsService::events().size(), 1u);
    EXPECT_EQ(AnalyticsService::events()[0], "GetFireByAds");
    AnalyticsService::reset();
}

TEST(AnalyticsService, ALogThatStopsTakingWritesSaysSoOnce)
{
    AnalyticsService::reset();
    // Opens like any file, then every flush fails: a full disk.
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    ASSERT_TRUE(AnalyticsService::openLog("/dev/full"));
    // Capturing starts after the log is opened, so only what logging prints is compared.
    testing::internal::CaptureStderr();
    for (const char* event : {"LevelStart3", "LevelFail3", "LevelStart3"}) {
        AnalyticsService::logEvent(event);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "treadfall: analytics log could not be written; events are dropped\n");
    // Dropped from the file only: the list in memory keeps all three, the repeated name included.
    EXPECT_EQ(AnalyticsService::events().size(), 3u);
    AnalyticsService::reset();
}

} // namespace
} // namespace tf
