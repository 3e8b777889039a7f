/*
 * Runs the program as a child process with different command lines and judges it from outside: by
 * its exit status, its output and the files it writes or leaves unwritten. Each test passes one
 * argument string to runProgram, which is read with shell quoting, and then checks the result it
 * gets back. Files the tests name in the temporary directory carry the process id and are removed
 * both before and after use, so test processes running side by side do not meet.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/RunProgram.h"

namespace {

using tf::test::runProgram;
using Result = tf::test::ProgramResult;

// Each bad command line prints one message and the usage, exits 2 and leaves the store alone.
TEST(CommandLine, BadOptionsPrintUsageExitNonZeroAndWriteNothing)
{
    const auto dir = std::filesystem::temp_directory_path() /
                     ("treadfall-cli-" + std::to_string(::getpid()));
    // A directory left under a reused process id would already hold a FIFO, and mkfifo fails on an
    // existing path.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string prefs = (dir / "prefs.sqlite").string();
    const std::string fifo = (dir / "fifo").string();
    // Asserted rather than expected, because without the FIFO the last rows would only test a
    // missing path.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* args;
        const char* says;
    };
    // Each row pairs arguments with a fragment the message must contain. Several values sit just
    // past a limit: 18446744073709551616 is 2^64, one more than an unsigned 64-bit number holds,
    // and menu level 52 follows MenuPilot's arcadeLevel of 51. In the --report-object row the
    // shell's printf turns \377 into the byte 0xFF, which never occurs in UTF-8.
    const Case cases[] = {
        {"--bogus", "--bogus"},
        {"--level zero", "--level"},
        {"--level 0", "--level"},
        {"--level 71", "--level"},
        {"--fixed-dt -1", "--fixed-dt"},
        {"--fixed-dt 0.5", "--fixed-dt"}, // longer than the engine lets a frame be
        {"--frames 0", "--frames"},
        {"--seed nope", "--seed"},
        {"--quality 3", "--quality"},
        {"--size 1280", "--size"},
        {"--size 10x10", "--size"},
        {"--size 1280x720x3", "--size"},
        {"--report /nonexistent-dir/r.json", "cannot write"},
        {"--screenshot /nonexistent-dir/s.png", "cannot write"},
        {"--frame-stats /nonexistent-dir/f.txt", "cannot write"},
        {"--frame-stats /", "cannot write"},
        {"--script /nonexistent-file.json", "--script"},
        {"--menu-level 5", "--menu-level"}, // only the autopilot goes through the menus
        {"--autopilot --menu-level 52", "--menu-level"},
        {"--autopilot --menu-level 3 --level 3", "--menu-level"},
        {"--max-time nan", "--max-time"},
        {"--fixed-dt nan", "--fixed-dt"},
        {"--seed -1", "--seed"},
        {"--seed 18446744073709551616", "--seed"},
        {"--seed 0x10", "--seed"},
        {"--tank 9", "--tank"}, // beyond the tanks of the data
        {"--tank -1", "--tank"},
        {"--report /dev/null", "not a regular file"},
        {"--report-object \"$(printf 'a\\377')\" --report r.json", "UTF-8"},
        // Reading or writing a FIFO would wait for a partner that never comes.
        {"--script FIFO", "not a regular file"},
        {"--report FIFO", "not a regular file"},
        {"--analytics-log FIFO", "not a regular file"},
    };
    for (const Case& c : cases) {
        std::string args = c.args;
        // FIFO in a row is a marker for the real path, known only at run time. In "--script FIFO"
        // it is found at index 9 and its four characters are replaced; rows without it pass
        // through unchanged.
        if (const std::size_t at = args.find("FIFO"); at != std::string::npos) {
            args.replace(at, 4, fifo);
        }
        // The store path is given explicitly so the check below knows where a store would appear.
        const Result r = runProgram(args + " --headless --prefs '" + prefs + "'");
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find("Usage"), std::string::npos) << c.args;
        // The directory is shared by all rows, so once one row creates the store, the rows after
        // it fail here too; the first failure names the culprit.
        EXPECT_FALSE(std::filesystem::exists(prefs)) << c.args << " touched the store";
    }
    std::filesystem::remove_all(dir);
}

TEST(CommandLine, AStorePathThatCannotHoldAStoreIsRefusedOrLeavesNothingBesideIt)
{
    // The quotes make the shell pass an empty argument, so this tests an empty path and not a
    // missing value.
    const Result empty = runProgram("--headless --fast --frames 2 --prefs ''");
    EXPECT_EQ(empty.status, 2) << empty.output;
    EXPECT_NE(empty.output.find("--prefs"), std::string::npos) << empty.output;

    // A device plays on from memory; the analytics log does not go next to it.
    const bool hadLog = std::filesystem::exists("/dev/analytics.jsonl");
    // On Linux /dev/full can be opened, but writes to it fail with ENOSPC.
    const Result device = runProgram("--headless --fast --frames 2 --prefs /dev/full");
    EXPECT_EQ(device.status, 0) << device.output;
    EXPECT_NE(device.output.find("not a regular file"), std::string::npos) << device.output;
    // Compared with the state before the run, so a log that was already there does not fail the
    // test.
    EXPECT_EQ(std::filesystem::exists("/dev/analytics.jsonl"), hadLog);
}

TEST(CommandLine, HeadlessRunWritesItsReport)
{
    const auto report = std::filesystem::temp_directory_path() /
                        ("treadfall-cli-report-" + std::to_string(::getpid()) + ".json");
    std::filesystem::remove(report);
    // Fifty steps of 0.02 s reach the one-second limit, which the report must then give as its
    // time.
    const Result r = runProgram("--headless --fast --fixed-dt 0.02 --max-time 1 --report '" +
                                report.string() + "' --prefs :memory:");
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream in(report);
    // A report that was not written reads as empty text, so the search below fails and not the
    // read.
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("\"time\": 1.0"), std::string::npos) << text;
    std::filesystem::remove(report);
}

// One line per frame under a header naming the columns, and the percentiles at exit.
TEST(CommandLine, FrameStatsWriteALinePerFrameAndPercentiles)
{
    const auto file = std::filesystem::temp_directory_path() /
                      ("treadfall-cli-frames-" + std::to_string(::getpid()) + ".txt");
    std::filesystem::remove(file);
    const Result r = runProgram("--headless --fast --level 9 --frames 120 --frame-stats '" +
                                file.string() + "' --prefs :memory:");
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream in(file);
    std::string header;
    std::getline(in, header);
    // rfind from position 0 can only match at the start, so the header must begin with these
    // columns but may go on with more.
    EXPECT_EQ(header.rfind("frame physics_us navigation_us game_us autopilot_us render_us swap_us "
                           "allocations",
                           0),
              0u)
        << header;
    // Counts words separated by white space, so a row missing a value differs from the header.
    const auto columns = [](const std::string& line) {
        std::istringstream words(line);
        return std::distance(std::istream_iterator<std::string>(words),
                             std::istream_iterator<std::string>());
    };
    // The header is already consumed, so this counts frames only: 120 frames must give 120 lines.
    int lines = 0;
    for (std::string line; std::getline(in, line); ++lines) {
        EXPECT_EQ(columns(line), columns(header)) << line;
    }
    EXPECT_EQ(lines, 120);
    // These are looked for in the program's printed output, not in the file: the summary has names
    // of its own, such as "real time".
    for (const char* column : {"physics_us", "simulation_us", "allocations", "real time"}) {
        EXPECT_NE(r.output.find(column), std::string::npos) << column << "\n" << r.output;
    }
    EXPECT_NE(r.output.find("p99"), std::string::npos) << r.output;
    std::filesystem::remove(file);
}

} // namespace
