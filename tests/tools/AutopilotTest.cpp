#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "platform/store/Prefs.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCampaignReward = 500;
constexpr int kLastLevel = 70;
constexpr float kTimeLimit = 300; // game seconds per level

struct BattleRun {
    int level = 0;
    fs::path dir;
    int status = -1;
    std::string output;
};

// One headless battle of the real program from a fresh store, with or without the autopilot.
BattleRun play(int level, bool autopilot, float maxTime)
{
    BattleRun r;
    r.level = level;
    r.dir = fs::temp_directory_path() /
            ("treadfall-autopilot-" + std::to_string(level) + (autopilot ? "" : "-idle"));
    fs::remove_all(r.dir);
    fs::create_directories(r.dir);
    const std::string cmd =
        "'" + std::string(TF_TREADFALL_EXE) + "' --headless --fast --fixed-dt 0.02 --level " +
        std::to_string(level) + " --prefs '" + (r.dir / "prefs.sqlite").string() +
        "' --analytics-log '" + (r.dir / "events.jsonl").string() + "' --report '" +
        (r.dir / "report.json").string() + "' --max-time " + std::to_string(maxTime) +
        (autopilot ? " --autopilot" : "") + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) {
        return r;
    }
    char buf[512];
    while (const size_t n = fread(buf, 1, sizeof buf, pipe)) {
        r.output.append(buf, n);
    }
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// The store the run left behind: which campaign levels it records as won, and the coins.
struct StoreAfter {
    std::vector<int> won;
    int coins = 0;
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
    return s;
}

// The first end of a level the autopilot reports: which level, won or not, and when.
struct FirstEnd {
    int level = 0;
    bool complete = false;
    float seconds = -1;
};

FirstEnd firstEnd(const std::string& output)
{
    static const std::regex line(R"(autopilot: level (\d+) (complete|failed) after ([0-9.]+) s)");
    std::smatch m;
    FirstEnd e;
    if (std::regex_search(output, m, line)) {
        e.level = std::stoi(m[1]);
        e.complete = m[2] == "complete";
        e.seconds = std::stof(m[3]);
    }
    return e;
}

// Each of these levels is won by the autopilot within five minutes of game time from a fresh
// store: the store records the level as won and holds 500 coins per level won (it presses Next
// and plays on, so a following level may be won as well). The six run side by side.
TEST(Autopilot, WinsEachLevelWithinFiveMinutesFromAFreshStore)
{
    const int levels[] = {1, 2, 4, 9, 11, 13};
    std::vector<std::future<BattleRun>> running;
    for (const int level : levels) {
        running.push_back(std::async(std::launch::async, play, level, true, kTimeLimit));
    }
    for (std::future<BattleRun>& f : running) {
        const BattleRun r = f.get();
        SCOPED_TRACE("level " + std::to_string(r.level) + "\n" + r.output);
        ASSERT_EQ(r.status, 0);
        const FirstEnd end = firstEnd(r.output);
        EXPECT_EQ(end.level, r.level);
        EXPECT_TRUE(end.complete);
        EXPECT_GT(end.seconds, 0);
        EXPECT_LE(end.seconds, kTimeLimit);

        const StoreAfter store = readStore(r.dir / "prefs.sqlite");
        ASSERT_FALSE(store.won.empty());
        EXPECT_EQ(store.won.front(), r.level);
        EXPECT_EQ(store.coins, kCampaignReward * static_cast<int>(store.won.size()));

        std::ifstream in(r.dir / "report.json");
        const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(report.is_discarded());
        const nlohmann::json& events = report["battle"]["analytics"];
        EXPECT_NE(std::find(events.begin(), events.end(),
                            "LevelComplete" + std::to_string(r.level)),
                  events.end());
        fs::remove_all(r.dir);
    }
}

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
