/*
 * Records an autopilot run of level 1 to a tape, plays the tape back in a second process and
 * compares the hashes of the two end states. The tape and the store live in the fixture's
 * directory, and record() must run before a playback because it creates both.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "support/RunProgram.h"

namespace {

namespace fs = std::filesystem;
using tf::test::runProgram;

// Returns the pattern's first capture group, so the pattern needs one; text without a match gives
// an empty string.
std::string endHash(const std::string& text, const char* pattern)
{
    std::smatch m;
    return std::regex_search(text, m, std::regex(pattern)) ? m[1].str() : std::string();
}

class ReplayRun : public testing::Test {
protected:
    ReplayRun()
    {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~ReplayRun() override { fs::remove_all(dir); }

    std::string tape() const { return (dir / "level1.replay").string(); }
    std::string record(const std::string& extra)
    {
        const auto r = runProgram(
            "--headless --fast --autopilot --level 1 --max-time 25 --prefs '" +
            (dir / "prefs.sqlite").string() + "' --record '" + tape() + "' " + extra);
        // A failed run is only noted here, since ASSERT_EQ cannot be used in a function that
        // returns a value.
        EXPECT_EQ(r.status, 0) << r.output;
        std::ifstream in(tape());
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        return endHash(text, R"(\nend \d+ ([0-9a-f]{16})\n)");
    }

    // Set before the constructor's body runs, which already clears this path. Tests in one process
    // share the name, so each starts and ends by removing it.
    fs::path dir = fs::temp_directory_path() / ("treadfall-replay-" + std::to_string(getpid()));
};

// The autopilot wins level 1 and starts level 2; played back with no driver, the same inputs
// lead to the same end, and the player's store is not touched by the playback.
TEST_F(ReplayRun, ARecordedLevelPlaysBackToTheSameEndState)
{
    const std::string recorded = record("--seed 11");
    // Without this, a hash missing from both the tape and the playback's output would compare
    // equal as two empty strings.
    ASSERT_EQ(recorded.size(), 16u);
    // Read after the recording, which is itself given this store, so that a later change can only
    // come from the playback.
    const auto storeBefore = fs::last_write_time(dir / "prefs.sqlite");
    const auto r = runProgram("--replay '" + tape() + "' --fast");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(endHash(r.output, R"(replay end state ([0-9a-f]{16}), recorded)"), recorded)
        << r.output;
    EXPECT_NE(r.output.find(": match"), std::string::npos) << r.output;
    EXPECT_EQ(fs::last_write_time(dir / "prefs.sqlite"), storeBefore);
}

TEST_F(ReplayRun, AnAlteredTapeEndsElsewhereAndSaysSo)
{
    record("");
    std::ifstream in(tape());
    std::string text((std::istreambuf_iterator<char>(in)), {});
    in.close();
    // The driving goes the other way from the second second on.
    text = std::regex_replace(text, std::regex(R"((\na 1\d\d u drive )[^ ]+ [^ ]+)"), "$1-1 1");
    // The temporary stream closes at the end of the statement, so the altered tape is complete
    // before the program opens it.
    std::ofstream(tape()) << text;
    const auto r = runProgram("--replay '" + tape() + "' --fast");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("DIFFERENT"), std::string::npos) << r.output;

    std::ofstream(tape()) << "not a replay\n";
    const auto bad = runProgram("--replay '" + tape() + "' --fast");
    // Status 2 marks a file that is no replay, apart from status 1 for a replay that ends
    // differently.
    EXPECT_EQ(bad.status, 2) << bad.output;
    EXPECT_NE(bad.output.find("is not a treadfall replay"), std::string::npos) << bad.output;
}

} // namespace
