#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/store/Prefs.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCampaignReward = 500;
constexpr int kLastLevel = 70;
constexpr int kLastCampaign = 50;
constexpr float kTimeLimit = 300;  // game seconds per level
constexpr float kTankHealth = 150; // the first tank, without the double-health reward

struct BattleRun {
    int level = 0;
    fs::path dir;
    int status = -1;
    std::string output;
};

// Reads the child's output to its end; once stopWhen appears in it, asks the child to stop
// (it ends its frame, writes its report and exits 0).
void readUntilDone(int fd, pid_t child, const std::string& stopWhen, std::string& output)
{
    bool asked = false;
    char buf[512];
    while (true) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        output.append(buf, static_cast<std::size_t>(n));
        if (!asked && !stopWhen.empty() && output.find(stopWhen) != std::string::npos) {
            kill(child, SIGTERM);
            asked = true;
        }
    }
}

// One headless battle of the real program from a fresh store (holding startCoins when given),
// with or without the autopilot. An autopilot run ends once the next level has started (Next
// was pressed) or, when given, once stopWhen is written; else at maxTime.
BattleRun play(int level, bool autopilot, float maxTime, const std::string& stopWhen = "",
               const std::string& frameSeconds = "0.02", int startCoins = 0)
{
    BattleRun r;
    r.level = level;
    r.dir = fs::temp_directory_path() / ("treadfall-autopilot-" + std::to_string(getpid()) + "-" +
                                         std::to_string(level) + (autopilot ? "" : "-idle"));
    fs::remove_all(r.dir);
    fs::create_directories(r.dir);
    if (startCoins > 0) {
        tf::Prefs::open(r.dir / "prefs.sqlite").store->setInt("Coins", startCoins);
    }
    std::vector<std::string> args = {TF_TREADFALL_EXE,
                                     "--headless",
                                     "--fast",
                                     "--fixed-dt",
                                     frameSeconds,
                                     "--level",
                                     std::to_string(level),
                                     "--prefs",
                                     (r.dir / "prefs.sqlite").string(),
                                     "--analytics-log",
                                     (r.dir / "events.jsonl").string(),
                                     "--report",
                                     (r.dir / "report.json").string(),
                                     "--seed",
                                     "1",
                                     "--max-time",
                                     std::to_string(maxTime)};
    if (autopilot) {
        args.emplace_back("--autopilot");
        args.emplace_back("--record");
        args.emplace_back((r.dir / "autopilot.replay").string());
    }
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return r;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return r;
    }
    const std::string next = !stopWhen.empty() ? stopWhen
                             : autopilot ? "autopilot: playing level " + std::to_string(level + 1)
                                         : std::string();
    readUntilDone(pipeFds[0], child, next, r.output);
    close(pipeFds[0]);
    int raw = 0;
    while (waitpid(child, &raw, 0) < 0 && errno == EINTR) {
    }
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// The store the run left behind: which campaign levels it records as won, and the coins.
struct StoreAfter {
    std::vector<int> won;
    int coins = 0;
    int openedLevel = 0;
};

StoreAfter readStore(const fs::path& file)
{
    tf::PrefsOpenResult opened = tf::Prefs::open(file);
    StoreAfter s;
    for (int n = 1; n <= kLastLevel; ++n) {
        if (opened.store->getInt("Level" + std::to_string(n)) == 1) {
            s.won.push_back(n);
        }
    }
    s.coins = opened.store->getInt("Coins");
    s.openedLevel = opened.store->getInt("OpenedLevel");
    return s;
}

// The first end of a level the autopilot reports: which level, won or not, when, and what
// the level cost it over every try.
struct FirstEnd {
    int level = 0;
    bool complete = false;
    float seconds = -1;
    float secondsInAll = -1;
    float healthLost = 0;
    int shots = 0;
    int restarts = 0;
};

FirstEnd firstEnd(const std::string& output)
{
    static const std::regex line(R"(autopilot: level (\d+) (complete|failed) after ([0-9.]+) s of )"
                                 R"(play \(([0-9.]+) s in all, health lost ([0-9.]+), shots )"
                                 R"((\d+), restarts (\d+)\))");
    std::smatch m;
    FirstEnd e;
    if (std::regex_search(output, m, line)) {
        e.level = std::stoi(m[1]);
        e.complete = m[2] == "complete";
        e.seconds = std::stof(m[3]);
        e.secondsInAll = std::stof(m[4]);
        e.healthLost = std::stof(m[5]);
        e.shots = std::stoi(m[6]);
        e.restarts = std::stoi(m[7]);
    }
    return e;
}

// A level that fails its checks leaves its replay beside the test log, where a developer
// plays it back with --replay.
class KeepReplayOnFailure {
public:
    explicit KeepReplayOnFailure(const BattleRun& run) : run_(run), failures_(failureCount()) {}
    ~KeepReplayOnFailure()
    {
        if (failureCount() == failures_) {
            return;
        }
        const fs::path kept = fs::path(TF_BINARY_DIR) / "Testing" / "Temporary" /
                              ("autopilot-level-" + std::to_string(run_.level) + ".replay");
        std::error_code ec;
        fs::create_directories(kept.parent_path(), ec);
        fs::copy_file(run_.dir / "autopilot.replay", kept, fs::copy_options::overwrite_existing,
                      ec);
        ADD_FAILURE() << "level " << run_.level << ": replay kept as " << kept.string()
                      << (ec ? " (could not copy: " + ec.message() + ")" : std::string());
    }
    KeepReplayOnFailure(const KeepReplayOnFailure&) = delete;
    KeepReplayOnFailure& operator=(const KeepReplayOnFailure&) = delete;

private:
    static int failureCount()
    {
        return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    }
    const BattleRun& run_;
    int failures_;
};

// The end of a won level after its restarts: the last line the autopilot wrote for it.
FirstEnd winningEnd(const std::string& output, int level)
{
    FirstEnd last;
    std::string rest = output;
    for (FirstEnd e = firstEnd(rest); e.level == level; e = firstEnd(rest)) {
        last = e;
        rest = rest.substr(rest.find("restarts") + 8);
    }
    return last;
}

const fs::path kTableDir = fs::path(TF_BINARY_DIR) / "campaign";
const char* const kTableHeader = "level,game_seconds,health_lost,shots,restarts";

// One row of the difficulty table per level, kept as a file of its own so the runs that write
// them side by side do not meet; the table is put together from whatever rows there are.
void writeRow(const FirstEnd& e)
{
    fs::create_directories(kTableDir);
    char row[128];
    std::snprintf(row, sizeof row, "%d,%.2f,%.0f,%d,%d\n", e.level, double(e.secondsInAll),
                  double(e.healthLost), e.shots, e.restarts);
    std::ofstream(kTableDir / ("level" + std::to_string(1000 + e.level).substr(1) + ".csv")) << row;
    std::ofstream table(fs::path(TF_BINARY_DIR) / "campaign-difficulty.csv");
    table << kTableHeader << '\n';
    for (int n = 1; n <= kLastCampaign; ++n) {
        std::ifstream in(kTableDir / ("level" + std::to_string(1000 + n).substr(1) + ".csv"));
        std::string text;
        if (std::getline(in, text)) {
            table << text << '\n';
        }
    }
}

// The game time of a level's row, when some run has written it.
std::optional<float> tableSeconds(int level)
{
    std::ifstream in(kTableDir / ("level" + std::to_string(1000 + level).substr(1) + ".csv"));
    std::string text;
    if (!std::getline(in, text)) {
        return std::nullopt;
    }
    return std::stof(text.substr(text.find(',') + 1));
}

// Each campaign level is won by the autopilot within five minutes of game time from a fresh
// store with the first tank, and Next takes it on to the following level: the store records
// the level as won, holds the 500 coins it paid and opens the next level. The level costs less
// than the tank's health and at most twice the game time of the level before it, so the
// campaign grows harder without a wall. Its row goes to the difficulty table.
void winsLevels(int first, int last)
{
    for (int level = first; level <= last; ++level) {
        const BattleRun r = play(level, true, kTimeLimit);
        SCOPED_TRACE("level " + std::to_string(r.level) + "\n" + r.output);
        const KeepReplayOnFailure keep(r);
        ASSERT_EQ(r.status, 0);
        const FirstEnd end = winningEnd(r.output, r.level);
        EXPECT_EQ(end.level, r.level);
        EXPECT_TRUE(end.complete);
        EXPECT_GT(end.seconds, 0);
        EXPECT_LE(end.secondsInAll, kTimeLimit);
        EXPECT_LT(end.healthLost, kTankHealth);

        const StoreAfter store = readStore(r.dir / "prefs.sqlite");
        EXPECT_EQ(store.won, std::vector<int>{r.level});
        EXPECT_EQ(store.coins, kCampaignReward);
        EXPECT_EQ(store.openedLevel, r.level + 1);

        std::ifstream in(r.dir / "report.json");
        const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(report.is_discarded());
        const nlohmann::json& events = report["battle"]["analytics"];
        EXPECT_NE(
            std::find(events.begin(), events.end(), "LevelComplete" + std::to_string(r.level)),
            events.end());
        fs::remove_all(r.dir);
        if (end.complete) {
            writeRow(end);
        }
        if (const std::optional<float> before = tableSeconds(level - 1); before && end.complete) {
            EXPECT_LE(end.secondsInAll, 2 * *before)
                << "level " << level - 1 << " took " << *before << " s";
        }
    }
}

int countOf(const std::string& text, const std::string& part)
{
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

// Five levels a test, so the campaign runs side by side and each test stays short.
TEST(Autopilot, WinsCampaignLevels01To05)
{
    winsLevels(1, 5);
}
TEST(Autopilot, WinsCampaignLevels06To10)
{
    winsLevels(6, 10);
}
TEST(Autopilot, WinsCampaignLevels11To15)
{
    winsLevels(11, 15);
}
TEST(Autopilot, WinsCampaignLevels16To20)
{
    winsLevels(16, 20);
}
TEST(Autopilot, WinsCampaignLevels21To25)
{
    winsLevels(21, 25);
}
TEST(Autopilot, WinsCampaignLevels26To30)
{
    winsLevels(26, 30);
}
TEST(Autopilot, WinsCampaignLevels31To35)
{
    winsLevels(31, 35);
}
TEST(Autopilot, WinsCampaignLevels36To40)
{
    winsLevels(36, 40);
}
TEST(Autopilot, WinsCampaignLevels41To45)
{
    winsLevels(41, 45);
}
TEST(Autopilot, WinsCampaignLevels46To50)
{
    winsLevels(46, 50);
}

// The tests above start every level afresh; a player goes on with Next in the same process.
// From the truck lesson into the oil tank lesson, what the one leaves behind (its play, the
// clock's phase) must not keep the other from being won.
TEST(Autopilot, PlaysOnWithNextFromTheTruckLessonThroughTheOilTankLesson)
{
    const BattleRun r = play(6, true, 2 * kTimeLimit, "autopilot: playing level 8");
    SCOPED_TRACE(r.output);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(countOf(r.output, "autopilot: level 6 complete"), 1);
    EXPECT_EQ(countOf(r.output, "autopilot: level 7 complete"), 1);
    EXPECT_EQ(countOf(r.output, " failed after "), 0);
    const StoreAfter store = readStore(r.dir / "prefs.sqlite");
    EXPECT_EQ(store.won, (std::vector<int>{6, 7}));
    EXPECT_EQ(store.coins, 2 * kCampaignReward);
    fs::remove_all(r.dir);
}

// The arcade, waves 51 to 70 in one scene, played in parts side by side: each part starts at
// its first wave from a store holding the coins the waves before it pay (1000 each) and plays
// on in the same scene to the start of the wave after its last, or to level 70's complete
// panel. Each wave is cleared once, within its share of the run's 40 minutes of game time; the
// store holds what the waves paid (19 x 1000 and 500 at the end, over the whole run) less the
// health refills the autopilot bought (1000 each), which it reports.
struct ArcadePart {
    int first;
    int last;
};

void PrintTo(const ArcadePart& part, std::ostream* out)
{
    *out << "waves " << part.first << " to " << part.last;
}

class AutopilotArcade : public testing::TestWithParam<ArcadePart> {};

TEST_P(AutopilotArcade, ClearsEachWaveOfItsPartOnce)
{
    constexpr float kRunLimit = 40 * 60;
    constexpr int kWaveReward = 1000;
    const ArcadePart part = GetParam();
    const bool toTheEnd = part.last == kLastLevel;
    const int waves = part.last - part.first + 1;
    const float limit = kRunLimit * float(waves) / 20;
    const int startCoins = (part.first - 51) * kWaveReward;
    const int paid = startCoins +
                     (toTheEnd ? (waves - 1) * kWaveReward + kCampaignReward : waves * kWaveReward);
    const std::string stopWhen = toTheEnd
                                     ? "autopilot: level 70 complete"
                                     : "autopilot: playing level " + std::to_string(part.last + 1);
    // Frames of 50 ms (physics keeps its 20 ms steps) keep a part within a few minutes in the
    // sanitizer build.
    const BattleRun r = play(part.first, true, limit, stopWhen, "0.05", startCoins);
    SCOPED_TRACE(r.output);
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(countOf(r.output, stopWhen), 1);
    EXPECT_EQ(countOf(r.output, " failed after "), 0);
    for (int n = part.first + 1; n <= part.last; ++n) {
        EXPECT_EQ(countOf(r.output, "autopilot: playing level " + std::to_string(n) + "\n"), 1)
            << n;
    }

    std::ifstream in(r.dir / "report.json");
    const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(report.is_discarded());
    EXPECT_LE(report["time"].get<float>(), limit);
    const nlohmann::json& events = report["battle"]["analytics"];
    for (int n = part.first; n <= part.last; ++n) {
        EXPECT_EQ(std::count(events.begin(), events.end(), "LevelComplete" + std::to_string(n)), 1)
            << n;
    }

    const StoreAfter store = readStore(r.dir / "prefs.sqlite");
    const int refills = countOf(r.output, "autopilot: bought health for 1000 coins");
    EXPECT_EQ(store.coins + kWaveReward * refills, paid);
    EXPECT_EQ(store.won, toTheEnd ? std::vector<int>{70} : std::vector<int>{});
    EXPECT_EQ(store.openedLevel, toTheEnd ? 70 : part.last + 1);
    fs::remove_all(r.dir);
}

INSTANTIATE_TEST_SUITE_P(Waves, AutopilotArcade,
                         testing::Values(ArcadePart{51, 54}, ArcadePart{55, 58}, ArcadePart{59, 62},
                                         ArcadePart{63, 66}, ArcadePart{67, 70}),
                         [](const testing::TestParamInfo<ArcadePart>& info) {
                             return std::to_string(info.param.first) + "to" +
                                    std::to_string(info.param.last);
                         });

// The same run without the autopilot wins nothing: the win above is its doing.
TEST(Autopilot, WithoutItTheLevelStaysUnwon)
{
    const BattleRun r = play(1, false, 30);
    SCOPED_TRACE(r.output);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(firstEnd(r.output).level, 0);
    const StoreAfter store = readStore(r.dir / "prefs.sqlite");
    EXPECT_TRUE(store.won.empty());
    EXPECT_EQ(store.coins, 0);
    fs::remove_all(r.dir);
}

} // namespace
