#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "support/RunProgram.h"

namespace {

namespace fs = std::filesystem;

using tf::test::runProgram;
using Result = tf::test::ProgramResult;

class BattleScriptRun : public ::testing::Test {
protected:
    BattleScriptRun()
    {
        dir = fs::temp_directory_path() /
              ("treadfall-script-" + std::to_string(::getpid()) + "-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~BattleScriptRun() override { fs::remove_all(dir); }

    std::string write(const std::string& name, const std::string& text) const
    {
        const fs::path p = dir / name;
        std::ofstream(p) << text;
        return p.string();
    }

    // The common options of a deterministic headless battle run.
    std::string battle(int level, const std::string& script, float maxTime) const
    {
        return "--headless --fast --fixed-dt 0.02 --level " + std::to_string(level) + " --prefs '" +
               (dir / "prefs.sqlite").string() + "' --analytics-log '" +
               (dir / "events.jsonl").string() + "' --script '" + script + "' --report '" +
               (dir / "report.json").string() + "' --max-time " + std::to_string(maxTime);
    }

    nlohmann::json report() const
    {
        std::ifstream in(dir / "report.json");
        return nlohmann::json::parse(in);
    }

    fs::path dir;
};

// Each malformed line stops the run before it starts: exit 2, the line number and the reason,
// and no store or report written.
TEST_F(BattleScriptRun, MalformedLineStopsBeforeRunningWithItsLineAndReason)
{
    struct Case {
        std::string script;
        const char* says;
    };
    const Case cases[] = {
        {"0 joystick 0 1\n1 fly 2\n", "line 2: unknown action 'fly'"},
        {"# comment\n\n0 joystick 0 1.5\n", "line 3: joystick y must lie in -1 to 1"},
        {"0 joystick 0\n", "line 1: missing joystick y"},
        {"x turret 10\n", "line 1: time 'x' is not a number"},
        {"-1 turret 10\n", "line 1: time must not be negative"},
        {"0 turret fast\n", "line 1: turret rate 'fast' is not a number"},
        {"0 click\n", "line 1: click needs a button name"},
        {"0 press Firebtn now\n", "line 1: unexpected 'now'"},
        {"2 click Firebtn\n1 click Firebtn\n", "line 2: time goes backwards"},
        {"1\n", "line 1: missing action"},
        {"0x10 turret 10\n", "line 1: time '0x10' is not a number"},
        {"0 turret inf\n", "line 1: turret rate 'inf' is not a number"},
        {"1 turret 1\n6 turret 0\n", "line 2: time 6 s is past the run's end at 5 s"},
        {"# long\n0 click " + std::string(5000, 'A') + "\n",
         "line 2: the line is longer than 4096 bytes"},
    };
    for (const Case& c : cases) {
        const std::string script = write("bad.txt", c.script);
        const Result r = runProgram(battle(1, script, 5));
        EXPECT_EQ(r.status, 2) << c.script << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.script << r.output;
        EXPECT_FALSE(fs::exists(dir / "prefs.sqlite")) << c.script;
        EXPECT_FALSE(fs::exists(dir / "report.json")) << c.script;
    }
}

TEST_F(BattleScriptRun, ScriptsBeyondTheirBoundsAreRefused)
{
    // No event past one day, even in a run without an end.
    const std::string late = write("late.txt", "90000 turret 1\n");
    const Result r = runProgram("--headless --fast --level 1 --prefs :memory: --script '" + late +
                                "'");
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("line 1: time 90000 s is past the run's end at 86400 s"),
              std::string::npos)
        << r.output;

    std::string huge;
    while (huge.size() <= (16u << 20)) {
        huge += "# " + std::string(1000, '-') + "\n";
    }
    const Result big = runProgram(battle(1, write("huge.txt", huge), 5));
    EXPECT_EQ(big.status, 2) << big.output;
    EXPECT_NE(big.output.find("larger than 16 MiB"), std::string::npos) << big.output;
}

TEST_F(BattleScriptRun, ClickingAButtonTheSceneLacksStopsTheRunNamingFileAndLine)
{
    const std::string script = write("typo.txt", "0.5 joystick 0 1\n1 click Firebtm\n");
    const Result r = runProgram(battle(1, script, 5));
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find(script + ": line 2: there is no button 'Firebtm'"), std::string::npos)
        << r.output;
}

// The player drives towards slot 1's enemy, swings the turret out and back, fires and
// destroys it; the report shows the kill, the player's health and the level start event.
// Level 4 has its first enemy straight up the road and no lesson in the way.
TEST_F(BattleScriptRun, PlayerDrivesAimsFiresAndDestroysSlotOne)
{
    const std::string script = write("level4.txt", R"(# level 4: drive, aim, fire
0.5 joystick 0 1
2.5 joystick 0 0
3.0 turret 40
3.5 turret -40
4.0 turret 0
4.2 click Firebtn
)");
    const Result r = runProgram(battle(4, script, 8) + " --report-object PlayerTank0");
    ASSERT_EQ(r.status, 0) << r.output;
    const nlohmann::json rep = report();
    const nlohmann::json& b = rep["battle"];
    EXPECT_EQ(b["level"], 4);
    EXPECT_EQ(b["dead"][0], true) << rep.dump(2);
    for (int slot = 1; slot < 10; ++slot) {
        EXPECT_EQ(b["dead"][slot], false) << slot;
    }
    EXPECT_EQ(b["PHealth"], 150);
    EXPECT_EQ(b["coins"], 0);
    EXPECT_EQ(b["analytics"], nlohmann::json::array({"LevelStart4"}));
    // The damage flash stays active as the flash panel's animator rests on its idle state.
    EXPECT_TRUE(std::find(b["activePanels"].begin(), b["activePanels"].end(), 6) !=
                b["activePanels"].end());
    // The tank drove forward from its start at z = -85.
    EXPECT_GT(rep["objects"]["PlayerTank0"]["position"][2].get<float>(), -80.0f);
    std::ifstream events(dir / "events.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(events, line));
    EXPECT_NE(line.find("\"LevelStart4\""), std::string::npos) << line;
}

// A script of clicks only leaves the driving to the autopilot, which still wins the level (a
// held stick at rest once pinned its tank in place): the level-complete card's Share can be
// pressed this way, for a look at the picture it saves.
TEST_F(BattleScriptRun, AScriptOfClicksLeavesTheDrivingToTheAutopilot)
{
    const std::string script = write("clicks.txt", "19.5 click ShareBtn\n");
    const Result r = runProgram(battle(1, script, 20) + " --autopilot");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("autopilot: level 1 complete"), std::string::npos) << r.output;
}

// Without a shot the enemy survives: the kill above is the shell's doing.
// The game's clock stands still behind the pause panel; the script goes on to the resume,
// and the level plays on to the time limit.
TEST_F(BattleScriptRun, PausedScriptReachesItsResume)
{
    const std::string script = write("pause.txt", "1.0 click PauseBtn\n2.0 click ResumeBtn\n");
    const Result r = runProgram(battle(12, script, 4));
    ASSERT_EQ(r.status, 0) << r.output;
    const nlohmann::json rep = report();
    const nlohmann::json& panels = rep["battle"]["activePanels"];
    EXPECT_TRUE(std::find(panels.begin(), panels.end(), 1) == panels.end()) << rep.dump(2);
    EXPECT_TRUE(std::find(panels.begin(), panels.end(), 0) != panels.end()) << rep.dump(2);
    EXPECT_NEAR(rep["time"].get<float>(), 4.0f, 0.05f);
    // One second of frames was spent paused.
    EXPECT_NEAR(rep["realtime"].get<float>(), 5.0f, 0.1f);
}

// Without --fast the run keeps to real time, as the headless runtime does: a run can never be
// shorter than the game time it plays.
TEST_F(BattleScriptRun, WithoutFastTheRunKeepsToRealTime)
{
    const std::string script = write("idle.txt", "0 joystick 0 0\n");
    std::string args = battle(1, script, 1.5f);
    args.erase(args.find("--fast "), 7);
    const auto begin = std::chrono::steady_clock::now();
    const Result r = runProgram(args);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NEAR(report()["time"].get<float>(), 1.5f, 0.03f);
    EXPECT_GE(took.count(), 1.5);
}

TEST_F(BattleScriptRun, NoShotNoKill)
{
    const std::string script = write("idle.txt", "0.5 joystick 0 1\n2.5 joystick 0 0\n");
    const Result r = runProgram(battle(4, script, 8));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(report()["battle"]["dead"][0], false);
}

// A broken level file stops the battle with one message naming file, JSON path and reason.
TEST_F(BattleScriptRun, BrokenLevelFileStopsTheBuildWithOneMessage)
{
    const fs::path assets = dir / "assets";
    fs::copy(fs::path(TF_ASSETS_DIR), assets, fs::copy_options::recursive);
    std::ofstream(assets / "levels" / "05.json", std::ios::trunc)
        << R"({"level": 5, "environment": "city", "tankPosition": {"position": [0, 0]}})";
    const std::string script = write("idle.txt", "0 joystick 0 0\n");
    const Result r = runProgram(battle(1, script, 2), "TREADFALL_ASSETS='" + assets.string() + "'");
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("05.json"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("/tankPosition/position"), std::string::npos) << r.output;
    EXPECT_EQ(report()["scene"], "GamePlay");
    EXPECT_EQ(report()["battle"]["analytics"], nlohmann::json::array());
}

} // namespace
